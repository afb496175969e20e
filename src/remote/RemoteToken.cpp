#include "remote/RemoteToken.h"

#include <QRandomGenerator>
#include <array>

QByteArray MakeRemoteToken() {
  std::array<quint32, 6> words{};  // 24 bytes drawn; the first 18 are used
  QRandomGenerator::system()->fillRange(words.data(), words.size());
  const QByteArray raw(reinterpret_cast<const char*>(words.data()), 18);
  return raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

bool RemoteTokenMatches(QByteArrayView offered, QByteArrayView expected) {
  if (expected.isEmpty()) return false;
  unsigned difference = offered.size() == expected.size() ? 0u : 1u;
  for (qsizetype i = 0; i < expected.size(); ++i) {
    // Past the end of a shorter offer the comparison goes on against 0.
    const unsigned char a = i < offered.size() ? static_cast<unsigned char>(offered[i]) : 0u;
    difference |= a ^ static_cast<unsigned char>(expected[i]);
  }
  return difference == 0;
}
