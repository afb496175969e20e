#include "engine/BackgroundDecoder.h"

#include <atomic>
#include <new>
#include <thread>

#include "bitmap/ParallelRows.h"
#include "image/DecodeImageFile.h"
#include "platform/RegularFile.h"
#include "platform/TerminationRequest.h"
#include "platform/ThreadPriority.h"
#include "platform/UiThreadPost.h"

namespace background_decode {

struct Job {
  QString path;
  DecodeOptions options;
  BackgroundDecoder::Prepare prepare;
  BackgroundDecoder::Inspect inspect;
  std::atomic<bool> cancelled{false};

  // Which thread runs the decode, and when it is done; guarded by mutex.
  enum class Stage { Queued, Running, Done };
  std::mutex mutex;
  std::condition_variable finished;
  Stage stage = Stage::Queued;
  DecodeResult result;  // written before the stage becomes Done

  // The user-interface thread's side only.
  BackgroundDecoder::Done onDone;
  bool taken = false;
};

// What the decoder and its workers share. A worker left behind in a read
// that never returns keeps it alive, so it never touches freed memory.
struct Core {
  UiThreadPost* post = nullptr;
  BackgroundDecoder::DecodeFile decode;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::shared_ptr<Job>> queue;
  std::shared_ptr<Job> running;  // the current worker's job
  // Set when the decoder goes: no worker hands anything back afterwards.
  bool stopping = false;
  // The number of the current worker; a worker with another number has been
  // left behind and ends without handing back what it finishes.
  std::uint64_t generation = 0;
  bool currentExited = false;
  std::condition_variable exited;
  std::thread worker;
  // Set by GiveWayToTheWindow; each worker applies it to itself once.
  std::atomic<bool> givesWay{false};
  // Cleared when the decoder goes; hand-backs still queued then do nothing.
  // Read and written on the user-interface thread only.
  std::shared_ptr<bool> open = std::make_shared<bool>(true);
};

namespace {

// A worker that has not ended this long after the decoder went is stuck in a
// read; the program does not wait for it.
constexpr auto kShutdownBound = std::chrono::seconds(3);

// Claims a queued job for the calling thread; false when another thread has
// it already or nobody wants it any more.
bool Claim(Job& job) {
  std::lock_guard lock(job.mutex);
  if (job.stage != Job::Stage::Queued || job.cancelled.load()) return false;
  job.stage = Job::Stage::Running;
  return true;
}

void Execute(const Core& core, Job& job) {
  DecodeResult result;
  try {
    result.Picture = core.decode ? core.decode(job.path, job.options) : DecodeImageFile(job.path, job.options);
    if (job.prepare && !job.cancelled.load()) job.prepare(result.Picture);
  } catch (const ImageError& e) {
    result.Error = e.File().isEmpty() ? ImageError(job.path, e.Reason()) : e;
  } catch (const std::bad_alloc&) {
    result.Error = ImageError(job.path, OutOfMemoryReason());
  } catch (const std::exception& e) {
    result.Error = ImageError(job.path, QString::fromLocal8Bit(e.what()));
  }
  if (result.Error) {
    result.Picture = FrameBitmap();
    result.Missing = !PathExists(job.path);
  }
  if (job.inspect && !job.cancelled.load()) job.inspect(result.Picture);
  std::lock_guard lock(job.mutex);
  job.result = std::move(result);
  job.stage = Job::Stage::Done;
  job.finished.notify_all();
}

// On the user-interface thread, once the worker has finished job.
void HandBack(const std::shared_ptr<Job>& job) {
  if (job->cancelled.load() || job->taken) return;
  job->taken = true;
  DecodeResult result;
  {
    std::lock_guard lock(job->mutex);
    result = std::move(job->result);
  }
  BackgroundDecoder::Done done = std::move(job->onDone);
  job->onDone = nullptr;
  if (done) done(std::move(result));
}

void Work(const std::shared_ptr<Core>& core, std::uint64_t generation) {
  bool givingWay = false;
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(core->mutex);
      core->wake.wait(lock, [&] { return core->stopping || core->generation != generation || !core->queue.empty(); });
      if (core->stopping || core->generation != generation) break;
      job = std::move(core->queue.front());
      core->queue.pop_front();
      if (!Claim(*job)) continue;
      core->running = job;
    }
    if (!givingWay && core->givesWay.load()) {
      LowerThisThreadsPriority();
      KeepRowsOnThisThread();
      givingWay = true;
    }
    Execute(*core, *job);
    std::lock_guard lock(core->mutex);
    if (core->generation != generation) return;  // left behind: another worker has the queue
    core->running.reset();
    if (core->stopping) break;
    if (!job->cancelled.load()) {
      core->post->Post([job, open = core->open] {
        if (*open) HandBack(job);
      });
    }
  }
  std::lock_guard lock(core->mutex);
  if (core->generation == generation) {
    core->currentExited = true;
    core->exited.notify_all();
  }
}

// Under core.mutex: a fresh worker takes the queue; the one busy now is left
// to finish (or stay stuck) on its own.
void ReplaceWorker(const std::shared_ptr<Core>& core) {
  ++core->generation;
  if (core->running) core->running->cancelled.store(true);
  core->running.reset();
  core->currentExited = false;
  if (core->worker.joinable()) core->worker.detach();
  core->worker = std::thread(Work, core, core->generation);
}

}  // namespace
}  // namespace background_decode

using background_decode::Core;
using background_decode::Job;

DecodeRequest& DecodeRequest::operator=(DecodeRequest&& other) noexcept {
  if (this != &other) {
    Cancel();
    job_ = std::move(other.job_);
    core_ = std::move(other.core_);
  }
  return *this;
}

DecodeRequest::~DecodeRequest() { Cancel(); }

bool DecodeRequest::Active() const { return job_ && !job_->cancelled.load() && !job_->taken; }

DecodeResult DecodeRequest::Wait() {
  if (!Active()) {
    job_.reset();
    core_.reset();
    return {};
  }
  const std::shared_ptr<Job> job = std::move(job_);
  const std::shared_ptr<Core> core = std::move(core_);
  if (background_decode::Claim(*job)) {
    background_decode::Execute(*core, *job);
  }
  std::unique_lock lock(job->mutex);
  job->finished.wait(lock, [&] { return job->stage == Job::Stage::Done; });
  job->taken = true;
  job->onDone = nullptr;
  return std::move(job->result);
}

std::optional<DecodeResult> DecodeRequest::WaitFor(std::chrono::milliseconds bound) {
  if (!Active()) {
    job_.reset();
    core_.reset();
    return DecodeResult{};
  }
  const std::shared_ptr<Job> job = std::move(job_);
  const std::shared_ptr<Core> core = std::move(core_);
  const auto deadline = std::chrono::steady_clock::now() + bound;
  {
    std::unique_lock lock(job->mutex);
    job->finished.wait_until(lock, deadline, [&] { return job->stage == Job::Stage::Done; });
    if (job->stage == Job::Stage::Done) {
      job->taken = true;
      job->onDone = nullptr;
      return std::move(job->result);
    }
  }
  job->cancelled.store(true);
  job->onDone = nullptr;
  // The worker is busy with this file or one before it, past the bound: it
  // may be blocked in a read, so a fresh one takes over the queue.
  std::lock_guard lock(core->mutex);
  if (core->running && !core->stopping) background_decode::ReplaceWorker(core);
  return std::nullopt;
}

void DecodeRequest::Cancel() {
  core_.reset();
  if (!job_) return;
  job_->cancelled.store(true);
  job_->onDone = nullptr;
  job_.reset();
}

BackgroundDecoder::BackgroundDecoder(UiThreadPost& post, DecodeFile decode) : core_(std::make_shared<Core>()) {
  core_->post = &post;
  core_->decode = std::move(decode);
  std::lock_guard lock(core_->mutex);
  core_->worker = std::thread(background_decode::Work, core_, core_->generation);
}

void BackgroundDecoder::GiveWayToTheWindow() { core_->givesWay.store(true); }

BackgroundDecoder::~BackgroundDecoder() {
  *core_->open = false;
  std::thread worker;
  bool exited = false;
  {
    std::unique_lock lock(core_->mutex);
    core_->stopping = true;
    for (const auto& job : core_->queue) job->cancelled.store(true);
    core_->queue.clear();
    if (core_->running) core_->running->cancelled.store(true);
    core_->wake.notify_all();
    exited = core_->exited.wait_for(lock, background_decode::kShutdownBound, [&] { return core_->currentExited; });
    worker = std::move(core_->worker);
  }
  if (exited) worker.join();
  else worker.detach();  // blocked in a read: it ends with the process
}

DecodeRequest BackgroundDecoder::Start(const QString& path, const DecodeOptions& options, Done onDone,
                                       Prepare prepare, Inspect inspect) {
  auto job = std::make_shared<Job>();
  job->path = path;
  job->options = options;
  job->options.Cancelled = &job->cancelled;
  job->prepare = std::move(prepare);
  job->inspect = std::move(inspect);
  job->onDone = std::move(onDone);
  {
    std::lock_guard lock(core_->mutex);
    core_->queue.push_back(job);
  }
  core_->wake.notify_all();
  return DecodeRequest(std::move(job), core_);
}
