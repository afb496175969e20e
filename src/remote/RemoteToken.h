#pragma once
// The secret that the page's address carries: made anew at each start of
// the page, so an address seen before (a photo of an old QR code, a
// browser's history) stops working.
#include <QByteArray>
#include <QByteArrayView>

// 144 random bits from the system's generator, as 24 URL-safe characters.
QByteArray MakeRemoteToken();

// Compares in time that depends only on the expected token's length, so the
// time of a refusal tells nothing about how much of a guess was right.
bool RemoteTokenMatches(QByteArrayView offered, QByteArrayView expected);
