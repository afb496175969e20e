/*
 * Turns the GError of a GStreamer warning or error message into a GstMessageError and frees what
 * parsing allocated.
 */
#include "platform/GstMessageError.h"

#include <gst/gst.h>

GstMessageError ReadGstMessageError(GstMessage* message) {
  GError* error = nullptr;
  gchar* debug = nullptr;
  if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_WARNING)
    gst_message_parse_warning(message, &error, &debug);
  else
    gst_message_parse_error(message, &error, &debug);
  GstMessageError result;
  if (error != nullptr) {
    result.HasError = true;
    result.Text = QString::fromUtf8(error->message);
    result.ResourceError = error->domain == GST_RESOURCE_ERROR;
    result.NoSpaceLeft = result.ResourceError && error->code == GST_RESOURCE_ERROR_NO_SPACE_LEFT;
    g_error_free(error);
  }
  // The debug string is never used; it is freed even when no error was parsed.
  g_free(debug);
  return result;
}
