#pragma once
// A throw-away certificate authority and a server certificate it signed, made
// with OpenSSL at run time (tests and local TLS play; never shipped).

#include <string>
#include <vector>

namespace localbackend {

struct TlsIdentity {
  std::string certificatePem;  // the server's certificate
  std::string privateKeyPem;   // the server's key
  std::string caPem;           // the authority clients must trust
};

// A P-256 authority and server certificate for `hosts` (DNS names or IP
// addresses), valid from an hour ago for `days` days. Empty fields on failure.
TlsIdentity MakeTestTlsIdentity(const std::vector<std::string>& hosts = {"127.0.0.1", "localhost"},
                                int days = 2);

}  // namespace localbackend
