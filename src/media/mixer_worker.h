#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace media {

// The one thread besides the user interface's that uses the mixer. Decoding a
// recording holds the whole mixer until it ends (the sound output waits too),
// so it is done here, where nobody waits for it, and a command that would
// wait behind it is queued after it instead of stopping its caller.
class MixerWorker {
 public:
  // The process has one mixer, and so one worker in front of it.
  static MixerWorker& Get();
  ~MixerWorker();

  // Runs `job` on the worker after everything queued before it.
  void Post(std::function<void()> job);
  // Runs `job` here and now and returns true when the worker has nothing to
  // do; otherwise queues it behind the work in hand and returns false.
  bool RunOrQueue(std::function<void()> job);
  // Returns once everything queued so far has run.
  void Wait();

 private:
  MixerWorker() = default;
  void Loop();

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;  // started by the first job queued
};

}  // namespace media
