// The one error type of the string cipher: a cipher text that is not of the hyphen-joined hex
// form, or one that does not decrypt, or settings the cipher refuses.
#pragma once

#include <stdexcept>
#include <string>

namespace Zelqor::Save {

class StringCipherError : public std::runtime_error {
  public:
    enum class Kind {
        Format,         // the cipher text is not hexadecimal pairs joined by "-"
        Cryptographic,  // wrong length, bad padding, or a salt or vector the cipher refuses
    };

    StringCipherError(Kind kind, const std::string& message)
        : std::runtime_error(message), kind_(kind) {}

    Kind GetKind() const { return kind_; }

  private:
    Kind kind_;
};

}  // namespace Zelqor::Save
