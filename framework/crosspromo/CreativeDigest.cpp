/*
 * Computes SHA-256 digests with OpenSSL's EVP functions, from a file read in blocks or from bytes
 * in memory, and compares a file's digest with an expected text. Both ways set up their own
 * context, feed it and end in Finish, which closes the digest and has Hex turn its bytes into
 * text.
 */
#include "framework/crosspromo/CreativeDigest.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <memory>

namespace Halvora::CrossPromo {
namespace {

using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// Writes two digits per byte, the high half first, so 0xA7 becomes "a7".
std::string Hex(const unsigned char* bytes, unsigned int length) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(length * 2u);
  for (unsigned int i = 0; i < length; ++i) {
    text.push_back(kDigits[bytes[i] >> 4]);
    text.push_back(kDigits[bytes[i] & 0x0Fu]);
  }
  return text;
}

std::optional<std::string> Finish(EVP_MD_CTX* context) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context, digest.data(), &length) != 1) return std::nullopt;
  return Hex(digest.data(), length);
}

}  // namespace

std::optional<std::string> CreativeDigest::Sha256OfFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
  std::array<char, 64 * 1024> buffer{};
  // The last read usually comes up short and puts the stream in a failed state, which ends the
  // loop; gcount() still tells how many bytes that read delivered.
  while (file) {
    file.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto read = static_cast<std::size_t>(file.gcount());
    if (read > 0 && EVP_DigestUpdate(context.get(), buffer.data(), read) != 1) return std::nullopt;
  }
  // Tests bad() alone, because reaching the end of the file sets the fail bit as well.
  if (file.bad()) return std::nullopt;
  return Finish(context.get());
}

// Gives an empty text when OpenSSL reports a failure.
std::string CreativeDigest::Sha256(std::string_view data) {
  DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1 ||
      EVP_DigestUpdate(context.get(), data.data(), data.size()) != 1) {
    return {};
  }
  return Finish(context.get()).value_or(std::string());
}

bool CreativeDigest::FileMatches(const std::string& path, std::string_view expected) {
  const std::optional<std::string> actual = Sha256OfFile(path);
  // The lengths must agree first, since std::equal reads as many characters from expected as
  // actual has.
  if (!actual || actual->size() != expected.size()) return false;
  return std::equal(actual->begin(), actual->end(), expected.begin(), [](char a, char b) {
    return a == std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace Halvora::CrossPromo
