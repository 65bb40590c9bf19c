/*
 * Encrypts and decrypts whole buffers through OpenSSL's EVP interface. The constructor checks the
 * key and IV lengths, and both directions then share Run. Each call makes its own context and
 * starts from the stored IV, so no chaining state carries over.
 */
#include "platform/codec/AesCbc.h"

#include <openssl/evp.h>

#include <memory>

#include "platform/codec/CodecError.h"

namespace Engine {
namespace {

// The default stands for 32 bytes, as the constructor refuses lengths other than 16, 24 and 32.
const EVP_CIPHER* CipherFor(size_t keyLength) {
  switch (keyLength) {
    case 16:
      return EVP_aes_128_cbc();
    case 24:
      return EVP_aes_192_cbc();
    default:
      return EVP_aes_256_cbc();
  }
}

struct ContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

}  // namespace

AesCbc::AesCbc(Bytes key, Bytes iv) : _key(std::move(key)), _iv(std::move(iv)) {
  if (!IsValidKeyLength(_key.size()))
    throw CodecError("Specified key is not a valid size for this algorithm.");
  if (_iv.size() != IV_LENGTH)
    throw CodecError(
        "Specified initialization vector (IV) does not match the block size for this algorithm.");
}

Bytes AesCbc::Encrypt(std::span<const uint8_t> plain) const {
  return Run(plain, true);
}

Bytes AesCbc::Decrypt(std::span<const uint8_t> cipher) const {
  if (cipher.empty() || cipher.size() % 16 != 0) throw CodecError("The input data is not a complete block.");
  return Run(cipher, false);
}

Bytes AesCbc::Run(std::span<const uint8_t> input, bool encrypt) const {
  std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) throw CodecError("Could not create a cipher context.");
  if (EVP_CipherInit_ex(ctx.get(), CipherFor(_key.size()), nullptr, _key.data(), _iv.data(),
                        encrypt ? 1 : 0) != 1)
    throw CodecError("Could not set up the cipher.");
  // Room for one more block: padding adds 1 to 16 bytes, so 16 plain bytes become 32.
  Bytes out(input.size() + 16);
  int written = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
    throw CodecError("Cipher update failed.");
  int last = 0;
  // Writes the padded last block when encrypting, or checks and strips the padding when
  // decrypting.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
    throw CodecError(encrypt ? "Encryption failed." : "Padding is invalid and cannot be removed.");
  out.resize(static_cast<size_t>(written + last));
  return out;
}

}  // namespace Engine
