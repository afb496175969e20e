#pragma once
// What a GStreamer error or warning message of a bus says.
#include <QString>

typedef struct _GstMessage GstMessage;

struct GstMessageError {
  bool HasError = false;       // the message carried an error at all
  QString Text;                // its text (empty without one)
  bool ResourceError = false;  // a file or device could not be read or written
  bool NoSpaceLeft = false;    // ... because the disk is full
};

// Reads the error of an error message, or of a warning message the warning.
GstMessageError ReadGstMessageError(GstMessage* message);
