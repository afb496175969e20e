/*
 * Checks the pure rules behind the remote page's defences: fresh URL-safe tokens, whole-token
 * comparison, routing of a method and path below the token, a token-bucket limiter driven by a
 * millisecond clock, and which addresses count as the local network.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "remote/RateLimiter.h"
#include "remote/RemoteAddresses.h"
#include "remote/RemoteRoute.h"
#include "remote/RemoteToken.h"

namespace {

TEST(RemoteTokenTest, EachTokenCarriesAtLeast128FreshBits) {
  QSet<QByteArray> seen;
  for (int i = 0; i < 200; ++i) {
    const QByteArray token = MakeRemoteToken();
    // 24 base64url characters decode to 18 bytes, which is 144 bits and above the 128 required.
    const QByteArray raw = QByteArray::fromBase64(token, QByteArray::Base64UrlEncoding);
    EXPECT_GE(raw.size() * 8, 128);
    EXPECT_EQ(token.size(), 24);
    for (char c : token) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_');
    seen.insert(token);
  }
  // All 200 tokens must differ.
  EXPECT_EQ(seen.size(), 200);
}

TEST(RemoteTokenTest, OnlyTheWholeTokenMatches) {
  const QByteArray token = "abcdefghijklmnopqrstuvwx";
  EXPECT_TRUE(RemoteTokenMatches(token, token));
  // A prefix, a longer text or one changed letter at either end is rejected.
  for (const char* offered : {"", "abcdefghijklmnopqrstuvw", "abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrstuvwX",
                              "Xbcdefghijklmnopqrstuvwx", "abcdefghijklmnopqrstuvw\0"})
    EXPECT_FALSE(RemoteTokenMatches(offered, token)) << offered;
  // An empty stored token matches nothing, not even an empty offer.
  EXPECT_FALSE(RemoteTokenMatches("", ""));  // no token: nothing matches
}

TEST(RemoteRouteTest, RequestsAreRoutedOnlyBelowTheToken) {
  const QByteArray t = "T0k3n-ABCDEFGHIJKLMNOPQR";
  const QByteArray old = "old-token-ABCDEFGHIJKLMN";
  using K = RemoteRouteKind;
  // Without the correct token leading the path the answer is Forbidden, even for plain or encoded
  // traversal. Past the token, unknown or traversing paths are NotFound, and a known route with
  // the wrong method is MethodNotAllowed. Volume accepts only 0–100 in plain digits with no
  // leading zeros.
  const struct {
    const char* method;
    QByteArray path;
    K kind;
  } cases[] = {
      {"GET", "/" + t + "/", K::Page},
      {"GET", "/" + t + "/?x=1", K::Page},
      {"GET", "/" + t + "/state", K::State},
      {"GET", "/" + t + "/picture.jpg?v=7", K::Picture},
      {"POST", "/" + t + "/command/next", K::Command},
      {"POST", "/" + t + "/volume/100", K::Volume},
      // no token, a wrong one, the previous start's
      {"GET", "/", K::Forbidden},
      {"GET", "/state", K::Forbidden},
      {"POST", "/command/next", K::Forbidden},
      {"GET", "/" + old + "/", K::Forbidden},
      {"POST", "/" + old + "/command/next", K::Forbidden},
      {"GET", "/" + t.left(23) + "/", K::Forbidden},
      {"GET", "/?t=" + t, K::Forbidden},
      {"GET", "", K::Forbidden},
      // traversal and files of the disk
      {"GET", "/../" + t + "/", K::Forbidden},
      {"GET", "/%2e%2e/" + t + "/", K::Forbidden},
      {"GET", "/" + t + "/../../etc/passwd", K::NotFound},
      {"GET", "/" + t + "/%2e%2e/%2e%2e/etc/passwd", K::NotFound},
      {"GET", "/" + t + "/..%2fstate", K::NotFound},
      {"GET", "/" + t + "/picture.jpg/../state", K::NotFound},
      {"GET", "/" + t, K::NotFound},
      // only GET for reading and POST for commands
      {"POST", "/" + t + "/", K::MethodNotAllowed},
      {"OTHER", "/" + t + "/state", K::MethodNotAllowed},
      {"GET", "/" + t + "/command/next", K::MethodNotAllowed},
      {"GET", "/" + t + "/volume/5", K::MethodNotAllowed},
      {"POST", "/" + t + "/command/quit", K::NotFound},
      {"POST", "/" + t + "/volume/101", K::NotFound},
      {"POST", "/" + t + "/volume/-1", K::NotFound},
      {"POST", "/" + t + "/volume/5a", K::NotFound},
      {"POST", "/" + t + "/volume/0050", K::NotFound},
  };
  for (const auto& c : cases) {
    // Every case is routed against the same token t.
    const RemoteRoute r = RouteRemoteRequest(c.method, c.path, t);
    EXPECT_EQ(r.Kind, c.kind) << c.method << " " << c.path.constData();
  }
  const RemoteRoute volume = RouteRemoteRequest("POST", "/" + t + "/volume/37", t);
  EXPECT_EQ(volume.Volume, 37);
  const RemoteRoute command = RouteRemoteRequest("POST", "/" + t + "/command/previous", t);
  EXPECT_EQ(command.Command, RemoteCommand::Previous);
}

TEST(RateLimiterTest, BurstThenSteadyRate) {
  // At 10 per second one token comes back every 100 ms: by 1050 only half of one has refilled, and
  // by 1100 a whole one.
  RateLimiter limiter(10, 5);  // 10 per second, bursts of 5
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(limiter.Allow(1000));
  EXPECT_FALSE(limiter.Allow(1000));
  EXPECT_FALSE(limiter.Allow(1050));  // half a token
  EXPECT_TRUE(limiter.Allow(1100));
  EXPECT_FALSE(limiter.Allow(1100));
  // A long quiet spell refills only up to the burst.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(limiter.Allow(60000));
  EXPECT_FALSE(limiter.Allow(60000));
  // A clock that steps back gives nothing extra.
  EXPECT_FALSE(limiter.Allow(500));
}

TEST(RemoteAddressesTest, OnlyLocalNetworkAddressesCount) {
  // The private IPv4 ranges 10/8, 172.16/12 and 192.168/16 and the link-local range 169.254/16
  // count. Loopback, public and unspecified addresses, the edges just outside 172.16/12 and
  // 192.168/16, and every IPv6 address shown do not.
  for (const char* lan : {"10.0.0.1", "172.16.0.5", "172.31.255.254", "192.168.1.20", "169.254.3.4"})
    EXPECT_TRUE(IsLanAddress(QHostAddress(QString::fromLatin1(lan)))) << lan;
  for (const char* other : {"127.0.0.1", "8.8.8.8", "172.32.0.1", "172.15.255.255", "192.169.0.1", "0.0.0.0",
                            "::1", "fe80::1", "2001:db8::1"})
    EXPECT_FALSE(IsLanAddress(QHostAddress(QString::fromLatin1(other)))) << other;
}

}  // namespace
