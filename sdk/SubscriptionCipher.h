#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

struct [[nodiscard]] CipherResult {
  std::vector<std::uint8_t> cipherText;
  std::string error;  // why encryption failed; never holds the key
  bool ok() const { return error.empty(); }
};

// The cipher of subscription reports: AES-128 in CBC mode with PKCS#7 padding, the salt as the
// initialisation vector, the result in Base64 without line breaks. Stateless; any thread.
class SubscriptionCipher {
 public:
  static constexpr std::size_t kKeyBytes = 16;
  static constexpr std::size_t kSaltLength = 16;

  // 16 letters 'a'..'z', each drawn uniformly from the system's cryptographic random source.
  // Throws std::runtime_error when that source fails.
  static std::string MakeSalt();
  // Fails when the key or the salt is not 16 bytes long.
  static CipherResult Encrypt(std::string_view key, std::string_view salt,
                              std::string_view plaintext);
  static std::string EncodeBase64(std::span<const std::uint8_t> bytes);
};

}  // namespace sdk
