/*
 * Encrypts text with AES-128 in CBC mode through OpenSSL, with the salt as the initialisation
 * vector, and supplies the random salt and the Base64 form. Encryption problems come back as an
 * error text without bytes, whereas a failing random source throws.
 */
#include "sdk/SubscriptionCipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace sdk {
namespace {

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

std::string SubscriptionCipher::MakeSalt() {
  // Bytes of 234 and above are dropped: 234 = 9 * 26, so every letter keeps the same chance.
  constexpr unsigned kLimit = 234;
  std::string salt;
  std::array<unsigned char, 32> random{};
  // Dropped bytes can leave a batch short, so new batches are drawn until the salt is full. Byte
  // 233 gives 'z' (233 % 26 = 25); 234 is dropped.
  while (salt.size() < kSaltLength) {
    if (RAND_bytes(random.data(), static_cast<int>(random.size())) != 1) {
      throw std::runtime_error("the random source failed");
    }
    for (const unsigned char byte : random) {
      if (byte < kLimit && salt.size() < kSaltLength) salt += static_cast<char>('a' + byte % 26);
    }
  }
  return salt;
}

CipherResult SubscriptionCipher::Encrypt(std::string_view key, std::string_view salt,
                                         std::string_view plaintext) {
  if (key.empty()) return {{}, "the subscription key is not set"};
  // Both length checks must come before the set-up: EVP_EncryptInit_ex gets bare pointers and
  // reads 16 bytes from each.
  if (key.size() != kKeyBytes) return {{}, "the subscription key is not 16 bytes long"};
  if (salt.size() != kSaltLength) return {{}, "the salt is not 16 bytes long"};
  std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
  if (!context ||
      EVP_EncryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, Bytes(key), Bytes(salt)) != 1) {
    return {{}, "the cipher cannot be set up"};
  }
  // Padding adds 1 to 16 bytes, hence the spare block: 16 bytes of text encrypt to 32, and empty
  // text to 16.
  std::vector<std::uint8_t> out(plaintext.size() + EVP_MAX_BLOCK_LENGTH);
  int written = 0;
  int finalWritten = 0;
  if (EVP_EncryptUpdate(context.get(), out.data(), &written, Bytes(plaintext),
                        static_cast<int>(plaintext.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), out.data() + written, &finalWritten) != 1) {
    return {{}, "the cipher failed"};
  }
  out.resize(static_cast<std::size_t>(written + finalWritten));
  return {std::move(out), {}};
}

std::string SubscriptionCipher::EncodeBase64(std::span<const std::uint8_t> bytes) {
  // EVP_EncodeBlock writes one line without breaks (unlike the BIO filter), plus a terminator.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                     static_cast<int>(bytes.size()));
  // The returned length leaves out the terminator, so this cuts it off: 16 bytes use a buffer of
  // 25 and give 24 characters.
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace sdk
