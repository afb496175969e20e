#pragma once
// Decodes image files on a worker thread of its own, in the order asked, and
// hands each finished picture, or its error, back to the user-interface
// thread. The slide prefetch and the preview use it so that a slow decode
// never holds up key presses, timers or repaints.
//
// Every file asked for is a DecodeRequest held by the asker. Cancelling it,
// dropping it or overwriting it with a newer request (the newest wins) means
// the result is never handed back; a JPEG decode in flight stops at its next
// row instead of running to its end. Nothing here draws random numbers or
// touches state outside the request, so a picture decoded here is bit for
// bit the picture DecodeImageFile gives on the user-interface thread.
//
// A file that never answers (a network share gone silent) blocks its read
// in the kernel, where nothing can stop it. WaitFor gives such a request up
// after a bound: the worker stuck in it is left behind, a fresh worker takes
// the queue, and the stuck one ends unnoticed when its read returns (or with
// the process, which never waits for it).
#include <QString>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "bitmap/FrameBitmap.h"
#include "image/DecodeOptions.h"
#include "image/ImageError.h"

class UiThreadPost;

struct DecodeResult {
  FrameBitmap Picture;                // empty on failure
  std::optional<ImageError> Error;    // why the file could not be decoded
  bool Missing = false;               // it failed because nothing is at its path
};

namespace background_decode {
struct Job;
struct Core;
}

// One file asked of a BackgroundDecoder. Move-only; all its calls belong to
// the user-interface thread.
class DecodeRequest {
 public:
  DecodeRequest() = default;
  DecodeRequest(DecodeRequest&& other) noexcept = default;
  // The request replaced is cancelled.
  DecodeRequest& operator=(DecodeRequest&& other) noexcept;
  ~DecodeRequest();

  // Asked, and neither cancelled, taken by Wait nor handed back yet.
  bool Active() const;
  // Blocks until the picture is decoded and takes the result (its hand-back
  // will not run). A request still waiting in the queue is decoded on the
  // calling thread instead of behind older work. An inactive request gives
  // an empty result without an error.
  DecodeResult Wait();
  // Waits at most bound for the worker's result and takes it; never decodes
  // on the calling thread. Empty when the bound passed: the request is then
  // given up (cancelled) and a worker stuck in it is replaced.
  std::optional<DecodeResult> WaitFor(std::chrono::milliseconds bound);
  // Forgets the request without waiting for it.
  void Cancel();

 private:
  friend class BackgroundDecoder;
  DecodeRequest(std::shared_ptr<background_decode::Job> job, std::shared_ptr<background_decode::Core> core)
      : job_(std::move(job)), core_(std::move(core)) {}
  std::shared_ptr<background_decode::Job> job_;
  std::shared_ptr<background_decode::Core> core_;
};

class BackgroundDecoder {
 public:
  // How a file becomes a picture; DecodeImageFile unless a test stands in.
  using DecodeFile = std::function<FrameBitmap(const QString&, const DecodeOptions&)>;

  // Finished results are handed back through post.
  explicit BackgroundDecoder(UiThreadPost& post, DecodeFile decode = {});
  // Cancels every request and ends the worker: a JPEG decode in flight stops
  // at its next row, any other file finishes its decode first, and a worker
  // blocked in a read longer than a short bound is left behind. Nothing is
  // handed back afterwards, not even work finished before.
  ~BackgroundDecoder();
  BackgroundDecoder(const BackgroundDecoder&) = delete;
  BackgroundDecoder& operator=(const BackgroundDecoder&) = delete;

  // Run on the user-interface thread with the result of a request that is
  // still active when it finishes.
  using Done = std::function<void(DecodeResult)>;
  // Work on the decoded picture that may also run on the worker (a resample
  // for the preview); it must draw no random numbers and touch nothing but
  // the picture. It may throw ImageError like a decoder.
  using Prepare = std::function<void(FrameBitmap&)>;
  // More reading of the same file on the worker, after the decode whether it
  // succeeded or not (the facts the labels show), with the decoded picture
  // (empty on failure); it must not throw and may only write what its owner
  // reads after the hand-back or the wait.
  using Inspect = std::function<void(const FrameBitmap& decoded)>;

  // From the next request on, the worker gives way to the window's thread:
  // it runs at a lower priority and keeps its pixel loops to its own core,
  // so frames drawn meanwhile keep every core they use. For a show whose
  // frames must not wait; not for a film, whose frames wait for the worker.
  void GiveWayToTheWindow();

  // Queues path for decoding.
  [[nodiscard]] DecodeRequest Start(const QString& path, const DecodeOptions& options, Done onDone,
                                    Prepare prepare = {}, Inspect inspect = {});

 private:
  std::shared_ptr<background_decode::Core> core_;
};
