/*
 * Serialises mixer commands on one lazily started thread. Post queues a job. RunOrQueue runs a job
 * on the caller only when nothing is queued or running, so commands keep their order. Wait blocks
 * until Loop finds the queue empty after a job.
 */
#include "media/mixer_worker.h"

#include <utility>

namespace media {

MixerWorker& MixerWorker::Get() {
  static MixerWorker worker;
  return worker;
}

MixerWorker::~MixerWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void MixerWorker::Post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // The thread starts on the first Post. RunOrQueue queues only while the worker is busy or
    // already has jobs, and only a started thread creates that state.
    if (!thread_.joinable()) thread_ = std::thread(&MixerWorker::Loop, this);
  }
  wake_.notify_one();
}

bool MixerWorker::RunOrQueue(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (busy_ || !jobs_.empty()) {
      jobs_.push_back(std::move(job));
      wake_.notify_one();
      return false;
    }
  }
  job();
  return true;
}

void MixerWorker::Wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !busy_ && jobs_.empty(); });
}

void MixerWorker::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;  // what is left was for a mixer that is closing with the process
    busy_ = true;
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    // The lock is released while the job runs, so callers can queue more meanwhile.
    lock.unlock();
    job();
    job = nullptr;  // whatever it held goes before the worker counts as idle
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

}  // namespace media
