/*
 * Computes MD5 through OpenSSL and spells the digest as hexadecimal text; the text overload only
 * reinterprets its characters as bytes.
 */
#include "framework/utility/CryptographyUtility.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace Halvora::Utility {

std::string CryptographyUtility::MD5(std::string_view input) {
  return MD5(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(input.data()),
                                           input.size()));
}

std::string CryptographyUtility::MD5(std::span<const std::uint8_t> data) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  // The buffer fits OpenSSL's largest digest; length reports how many bytes were really written,
  // and only those are printed.
  if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
    throw std::runtime_error("MD5 digest could not be computed");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: byte 0x4F gives '4', then 'f'.
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 0x0F];
  }
  return out;
}

}  // namespace Halvora::Utility
