#pragma once
// Runs the changes of one GStreamer pipeline (state changes, the file to
// play, the volume) in order on a thread of its own. Opening a file happens
// inside a state change, and an open that never returns — a FIFO, a network
// share that stopped answering — must not hold the window; the caller sees
// how long the current change has run and can give the pipeline up.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

typedef struct _GstElement GstElement;

class PipelineWorker {
 public:
  using Job = std::function<void(GstElement* pipeline)>;

  // Takes over the caller's reference to pipeline.
  static std::shared_ptr<PipelineWorker> Start(GstElement* pipeline);
  ~PipelineWorker();
  PipelineWorker(const PipelineWorker&) = delete;
  PipelineWorker& operator=(const PipelineWorker&) = delete;

  void Post(Job job);
  // Nothing queued and nothing running.
  bool Idle() const;
  // How long the job now running has run; zero when idle.
  std::chrono::steady_clock::duration BusyFor() const;

  // Ends the worker after its queued jobs: the pipeline is set to NULL and
  // released on the worker's thread. Waits for that at most bound; a worker
  // still held by a change that does not answer is left to finish alone.
  static void Retire(std::shared_ptr<PipelineWorker> worker, std::chrono::milliseconds bound);

 private:
  explicit PipelineWorker(GstElement* pipeline) : pipeline_(pipeline) {}
  void Run();

  GstElement* pipeline_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  std::deque<Job> jobs_;
  bool running_ = false;
  std::chrono::steady_clock::time_point runningSince_;
  bool stopping_ = false;
  bool done_ = false;
  std::thread thread_;
};
