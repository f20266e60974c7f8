/*
 * Builds a P-256 key and an X.509 certificate signed by that same key in memory, then writes both
 * into the caller's directory. Failures that are checked throw std::runtime_error, and the paths
 * are returned only after both writers reported success. The key and certificate sit in
 * unique_ptrs, so a throw midway still frees them.
 */
#pragma once

// Certificates made for a test, never kept: a key and a self-signed certificate naming the
// hosts given, written as PEM files.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace test_support {

struct TestCertificate {
    std::string certFile;  // also the bundle that trusts it
    std::string keyFile;
};

// altNames as OpenSSL writes them: "DNS:localhost,IP:127.0.0.1".
inline TestCertificate MakeTestCertificate(const std::string& dir, const std::string& name,
                                           const std::string& altNames) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    if (!key || !cert) throw std::runtime_error("test certificate: out of memory");
    // The version field counts from zero: 2 means v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Valid from an hour ago until 24 hours ahead, so a clock slightly behind still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* subject = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
    // The issuer name is copied, so the CN must already be in the subject.
    X509_set_issuer_name(cert.get(), subject);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
    // CA:TRUE lets the certificate serve as its own trust anchor; the alternative names are what
    // host checks match.
    for (const auto& [nid, value] :
         {std::pair{NID_basic_constraints, std::string("critical,CA:TRUE")},
          std::pair{NID_subject_alt_name, altNames}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
        if (!ext) throw std::runtime_error("test certificate: bad extension " + value);
        X509_add_ext(cert.get(), ext, -1);
        // X509_add_ext stored a copy, so this one is still ours to free.
        X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers every field set above.
    if (!X509_sign(cert.get(), key.get(), EVP_sha256()))
        throw std::runtime_error("test certificate: not signed");
    TestCertificate out{dir + "/" + name + "-cert.pem", dir + "/" + name + "-key.pem"};
    auto write = [](const std::string& path, auto&& writer) {
        std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "w"),
                                                           std::fclose);
        if (!file || !writer(file.get())) throw std::runtime_error("test certificate: " + path);
    };
    write(out.certFile, [&](FILE* f) { return PEM_write_X509(f, cert.get()) == 1; });
    // No cipher and no passphrase: the key is written unencrypted and loads without a prompt.
    write(out.keyFile, [&](FILE* f) {
        return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    });
    return out;
}

}  // namespace test_support
