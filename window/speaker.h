// Speaking a text aloud: the system's speech object, or a test's.
#pragma once

#include <memory>
#include <string>

namespace lx {

class ISpeaker {
 public:
  virtual ~ISpeaker() = default;
  // Starts speaking the text and returns at once; a failure raises ELexorinError.
  virtual void Speak(const std::u16string& text) = 0;
};

}  // namespace lx
