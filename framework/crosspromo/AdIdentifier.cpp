/*
 * Draws 16 random bytes, sets the GUID marker bits and writes them as text.
 */
#include "framework/crosspromo/AdIdentifier.h"

#include <openssl/rand.h>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace Halvora::CrossPromo {

std::string NewAdIdentifier() {
  std::array<unsigned char, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    throw std::runtime_error("The cryptographic random source failed.");
  }
  // Keeps the low four bits: 0xF7 becomes 0x47.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0Fu) | 0x40u);  // version 4
  // Keeps the low six bits: 0xFF becomes 0xBF.
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3Fu) | 0x80u);  // RFC 4122 variant
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Dashes before these bytes give 32 digits plus 4 dashes, the 36 reserved.
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kDigits[bytes[i] >> 4]);
    text.push_back(kDigits[bytes[i] & 0x0Fu]);
  }
  return text;
}

}  // namespace Halvora::CrossPromo
