/*
 * Runs a local HTTPS server on a throwaway self-signed certificate and sends it requests from two
 * clients. A plain httplib client that is handed the certificate as its authority must succeed,
 * which proves the server works. The AmplitudeClient, given no such authority, must then fail,
 * keep its event and log a certificate error. The handler's counter links the two halves: it
 * reaches 1 in the first and must stay there through the second.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "ManualClock.h"
#include "platform/engine/Debug.h"
#include "platform/net/AmplitudeClient.h"

namespace fs = std::filesystem;

namespace {

// A self-signed certificate for 127.0.0.1: sound in itself, signed by no authority the system
// trusts.
void WriteSelfSigned(const fs::path& certificate, const fs::path& key) {
  EVP_PKEY* pkey = EVP_EC_gen("prime256v1");
  X509* x509 = X509_new();
  // The version field counts from zero, so 2 means X.509 v3, the version that allows the extension
  // added below.
  X509_set_version(x509, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
  X509_gmtime_adj(X509_getm_notBefore(x509), -3600);
  X509_gmtime_adj(X509_getm_notAfter(x509), 3600);
  X509_set_pubkey(x509, pkey);
  X509_NAME* name = X509_get_subject_name(x509);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                             -1, -1, 0);
  // Issuer equal to subject, together with signing by its own key, makes the certificate
  // self-signed.
  X509_set_issuer_name(x509, name);
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, x509, x509, nullptr, nullptr, 0);
  // A client connecting to an IP address looks for it in an IP entry of the subject alternative
  // name. This has to be in place before X509_sign, because the signature covers the extensions.
  X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
  X509_add_ext(x509, san, -1);
  X509_EXTENSION_free(san);
  X509_sign(x509, pkey, EVP_sha256());
  FILE* out = std::fopen(certificate.c_str(), "w");
  PEM_write_X509(out, x509);
  std::fclose(out);
  out = std::fopen(key.c_str(), "w");
  PEM_write_PrivateKey(out, pkey, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(out);
  X509_free(x509);
  EVP_PKEY_free(pkey);
}

TEST(AmplitudeHttps, RefusesAServerWhoseCertificateTheSystemDoesNotTrust) {
  fs::path folder = fs::temp_directory_path() / ("pitfray-net-https-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  WriteSelfSigned(folder / "cert.pem", folder / "key.pem");
  httplib::SSLServer server((folder / "cert.pem").c_str(), (folder / "key.pem").c_str());
  ASSERT_TRUE(server.is_valid());
  std::atomic<int> handled{0};
  server.Post("/2/httpapi", [&](const httplib::Request&, httplib::Response& res) {
    ++handled;
    res.set_content("{}", "application/json");
  });
  // Binding comes first so the port is known here; listen_after_bind blocks, hence the separate
  // thread.
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread loop([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();
  std::string origin = "https://127.0.0.1:" + std::to_string(port);

  {
    // The server itself works for a client told to trust its certificate.
    httplib::Client trusting(origin);
    trusting.set_ca_cert_path((folder / "cert.pem").c_str());
    trusting.enable_server_certificate_verification(true);
    auto answer = trusting.Post("/2/httpapi", "{}", "application/json");
    ASSERT_TRUE(answer) << httplib::to_string(answer.error());
    ASSERT_EQ(handled, 1);
  }

  Engine::Debug::SetQuiet(true);
  Engine::Debug::Capture capture;
  ManualClock clock;
  Engine::AmplitudeConfig config;
  config.folder = (folder / "save").string();
  config.serverUrl = origin;
  config.clock = &clock;
  {
    Engine::AmplitudeClient client(config);
    ASSERT_TRUE(client.Init("key-1"));
    client.SetTrackingState(true);
    client.LogEvent("E");
    client.Flush();
    // Blocks until something waits on the clock for the first backoff deadline, so the checks
    // below run after the failed send.
    ASSERT_TRUE(clock.AwaitWaiter(ManualClock::START_STEADY_MS + Engine::AmplitudeClient::BACKOFF_FIRST_MS));
    client.Update();
    EXPECT_EQ(client.QueuedEventCount(), 1);
  }
  // Still 1 from the trusting client: the refused connection never got as far as the handler.
  EXPECT_EQ(handled, 1);
  bool certificateError = false;
  for (const auto& line : capture.written())
    certificateError |= line.find("(certificate,") != std::string::npos;
  EXPECT_TRUE(certificateError);
  Engine::Debug::SetQuiet(false);

  server.stop();
  loop.join();
  fs::remove_all(folder);
}

}  // namespace
