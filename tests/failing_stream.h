// A stream that fails from its Nth read or write on, as a file does when its disk or network
// goes away: from then on reads come up short (or raise, as some streams do) and writes and
// flushes raise EFileError. The streams made for one plan count against it together, so one
// plan covers every open of a run, and the plan knows how many of them are still open.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "common/errors.h"
#include "common/stream.h"

namespace lx {

struct TFaultPlan {
  enum class TReads { Short, Throw };

  // Fails operation `n` (counted from 1) and every one after it.
  void Arm(int n, TReads reads) {
    FailAt = n;
    Reads = reads;
    Operations = 0;
    Failures = 0;
  }
  void Disarm() { FailAt = 0; }
  // Counts one read or write; true when it is to fail.
  bool Fails() {
    ++Operations;
    const bool fails = FailAt > 0 && Operations >= FailAt;
    if (fails) ++Failures;
    return fails;
  }

  int FailAt = 0;
  TReads Reads = TReads::Short;
  int Operations = 0;
  int Failures = 0;
  // Streams of this plan not yet destroyed.
  int OpenStreams = 0;
};

class TFailingStream : public TStream {
 public:
  TFailingStream(std::unique_ptr<TStream> inner, TFaultPlan& plan)
      : inner_(std::move(inner)), plan_(plan) {
    ++plan_.OpenStreams;
  }
  ~TFailingStream() override { --plan_.OpenStreams; }

  size_t Read(void* buffer, size_t count) override {
    if (count == 0 || !plan_.Fails()) return inner_->Read(buffer, count);
    if (plan_.Reads == TFaultPlan::TReads::Throw) throw EFileError("Read error");
    // Half arrives, as when the device went away during the read.
    return inner_->Read(buffer, count / 2);
  }
  void Write(const void* buffer, size_t count) override {
    if (count > 0 && plan_.Fails()) {
      inner_->Write(buffer, count / 2);
      throw EFileError("Write error");
    }
    inner_->Write(buffer, count);
  }
  int64_t Position() const override { return inner_->Position(); }
  void Seek(int64_t position) override { inner_->Seek(position); }
  int64_t Size() const override { return inner_->Size(); }
  int64_t LastWriteTime() const override { return inner_->LastWriteTime(); }
  void Truncate() override {
    if (plan_.Fails()) throw EFileError("Write error");
    inner_->Truncate();
  }
  void Close() override {
    if (plan_.Fails()) throw EFileError("Write error");
    inner_->Close();
  }

 private:
  std::unique_ptr<TStream> inner_;
  TFaultPlan& plan_;
};

// Files opened as OpenFileStream opens them, failing as the plan says.
inline TFileOpener FailingFileOpener(TFaultPlan& plan) {
  return [&plan](const std::u16string& path, TFileStream::Mode mode) -> std::unique_ptr<TStream> {
    return std::make_unique<TFailingStream>(OpenFileStream(path, mode), plan);
  };
}

}  // namespace lx
