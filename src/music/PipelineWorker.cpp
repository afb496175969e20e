/*
 * Each worker owns one pipeline and one thread that takes jobs from a queue in order, one at a
 * time. Post, Idle and BusyFor read and change the queue and the running mark under the mutex from
 * any thread. Retire sets stopping; once the queue is drained the thread sets the pipeline to
 * NULL, releases it and signals done.
 */
#include "music/PipelineWorker.h"

#include <gst/gst.h>

std::shared_ptr<PipelineWorker> PipelineWorker::Start(GstElement* pipeline) {
  // The constructor is private, so std::make_shared cannot reach it.
  std::shared_ptr<PipelineWorker> worker(new PipelineWorker(pipeline));
  // The thread keeps the worker alive, so a retired worker that is still
  // blocked can finish and clean up after its owner has gone.
  worker->thread_ = std::thread([self = worker] { self->Run(); });
  return worker;
}

PipelineWorker::~PipelineWorker() {
  // A joinable std::thread would call std::terminate when destroyed, and the last reference may be
  // the thread's own copy, whose destruction runs on that very thread.
  if (thread_.joinable()) thread_.detach();
}

void PipelineWorker::Post(Job job) {
  {
    std::lock_guard lock(mutex_);
    // Jobs posted after Retire are dropped.
    if (stopping_) return;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

bool PipelineWorker::Idle() const {
  std::lock_guard lock(mutex_);
  return jobs_.empty() && !running_;
}

std::chrono::steady_clock::duration PipelineWorker::BusyFor() const {
  std::lock_guard lock(mutex_);
  if (!running_) return {};
  return std::chrono::steady_clock::now() - runningSince_;
}

void PipelineWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) break;  // stopping, and every job has run
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    running_ = true;
    runningSince_ = std::chrono::steady_clock::now();
    // The lock is released while the job runs, so Post, Idle and BusyFor do not wait on a change
    // that hangs.
    lock.unlock();
    job(pipeline_);
    lock.lock();
    running_ = false;
  }
  lock.unlock();
  // Also done outside the lock, since the change to NULL may block as well.
  gst_element_set_state(pipeline_, GST_STATE_NULL);
  gst_object_unref(pipeline_);
  lock.lock();
  done_ = true;
  finished_.notify_all();
}

void PipelineWorker::Retire(std::shared_ptr<PipelineWorker> worker, std::chrono::milliseconds bound) {
  if (!worker) return;
  std::unique_lock lock(worker->mutex_);
  worker->stopping_ = true;
  worker->wake_.notify_one();
  const bool finished = worker->finished_.wait_for(lock, bound, [&worker] { return worker->done_; });
  lock.unlock();
  // Joining is skipped on the worker's own thread, where it could not end; an unfinished worker is
  // detached and ends on its own, since its thread holds a reference.
  if (finished && worker->thread_.joinable() && worker->thread_.get_id() != std::this_thread::get_id())
    worker->thread_.join();
  else if (worker->thread_.joinable())
    worker->thread_.detach();
}
