/*
 * Builds a self-signed authority and a server certificate signed by it, and returns them as PEM
 * texts. MakeCertificate fills in an unsigned certificate, AddExtension adds to it, and the
 * signature comes last because it covers everything before it. The authority must exist before the
 * server certificate, which takes its issuer name and signature from it. The authority's key is
 * not returned, so nothing more can be signed with it afterwards.
 */
#include "tools/backend/src/TlsIdentity.h"

#include <arpa/inet.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace localbackend {
namespace {

// Takes the free function as a template argument, so the pointers need no stored deleter. The
// function must return void, which BIO_free_all does and BIO_free does not.
template <typename T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

// The data pointer belongs to the BIO, so the text is copied out before the BIO is freed.
std::string BioText(BIO* bio) {
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  return size > 0 ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

bool AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The context lets a value refer to the certificates: "hash" is computed from the subject's
  // public key, which must be set by then.
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  if (ext == nullptr) return false;
  const bool ok = X509_add_ext(cert, ext, -1) == 1;
  // X509_add_ext stores a copy, so the extension is freed whether or not adding it worked.
  X509_EXTENSION_free(ext);
  return ok;
}

CertPtr MakeCertificate(EVP_PKEY* key, const std::string& commonName, X509* issuer, int days) {
  CertPtr cert(X509_new());
  if (!cert) return nullptr;
  // Versions count from zero: 2 means X.509 v3, the version that allows extensions.
  X509_set_version(cert.get(), 2);
  unsigned char serial[16];
  RAND_bytes(serial, sizeof serial);
  // With the top bit clear the serial fits in 127 bits, and its DER form needs no extra leading
  // zero byte.
  serial[0] &= 0x7f;
  BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
  BN_free(bn);
  // The early start lets a client whose clock runs up to an hour behind accept the certificate.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24 * days);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
  // Without an issuer the certificate names itself, as a root does.
  X509_set_issuer_name(cert.get(), issuer != nullptr ? X509_get_subject_name(issuer) : name);
  return cert;
}

}  // namespace

TlsIdentity MakeTestTlsIdentity(const std::vector<std::string>& hosts, int days) {
  KeyPtr caKey(EVP_EC_gen("P-256"));
  KeyPtr serverKey(EVP_EC_gen("P-256"));
  if (!caKey || !serverKey) return {};

  CertPtr ca = MakeCertificate(caKey.get(), "Local backend test authority", nullptr, days);
  if (!ca || !AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE") ||
      !AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign") ||
      !AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash") ||
      X509_sign(ca.get(), caKey.get(), EVP_sha256()) == 0)
    return {};

  std::string altNames;
  for (const auto& host : hosts) {
    unsigned char buffer[16];
    const bool isIp = inet_pton(AF_INET, host.c_str(), buffer) == 1 ||
                      inet_pton(AF_INET6, host.c_str(), buffer) == 1;
    altNames += (altNames.empty() ? "" : ",") + std::string(isIp ? "IP:" : "DNS:") + host;
  }
  CertPtr server =
      MakeCertificate(serverKey.get(), hosts.empty() ? "localhost" : hosts.front(), ca.get(), days);
  if (!server || altNames.empty() ||
      !AddExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE") ||
      !AddExtension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature") ||
      !AddExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth") ||
      !AddExtension(server.get(), ca.get(), NID_subject_alt_name, altNames) ||
      X509_sign(server.get(), caKey.get(), EVP_sha256()) == 0)
    return {};

  TlsIdentity identity;
  BioPtr certBio(BIO_new(BIO_s_mem()));
  BioPtr keyBio(BIO_new(BIO_s_mem()));
  BioPtr caBio(BIO_new(BIO_s_mem()));
  // The null cipher writes the private key unencrypted. The fields are filled only after all three
  // writes succeed.
  if (PEM_write_bio_X509(certBio.get(), server.get()) != 1 ||
      PEM_write_bio_PrivateKey(keyBio.get(), serverKey.get(), nullptr, nullptr, 0, nullptr,
                               nullptr) != 1 ||
      PEM_write_bio_X509(caBio.get(), ca.get()) != 1)
    return {};
  identity.certificatePem = BioText(certBio.get());
  identity.privateKeyPem = BioText(keyBio.get());
  identity.caPem = BioText(caBio.get());
  return identity;
}

}  // namespace localbackend
