#pragma once
// The ID3 version 2 tag (versions 2.2, 2.3 and 2.4) at the start of a file,
// read as far as the title label needs it: Title, Artist and Album from
// their text frames in encoding 0 (CP932 bytes) or 1 (UTF-16).
#include "music/TagByteSource.h"
#include "music/TagFields.h"

TagFields ReadId3v2(TagByteSource& source);

// The same frames in the encodings the reading above leaves out: 2 (UTF-16
// big-endian) and 3 (UTF-8), as today's taggers write ID3v2.4. Consulted
// only after every other tag of the file has come up empty.
TagFields ReadId3v2UnicodeFrames(TagByteSource& source);
