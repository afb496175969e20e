#pragma once
// The remote page: one self-contained HTML document (no outside scripts,
// styles or fonts) with large buttons, a volume slider, the song and a small
// picture of the slide, kept current by a short poll of "state".
#include <QByteArray>

const QByteArray& RemotePageHtml();
