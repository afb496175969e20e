/*
 * Holds the preview's picture and tooltip and at most one decode in flight. Without a decoder,
 * Refresh makes the whole picture at once through DecodePreviewPicture. With a decoder, Refresh
 * stores the request in asked_ and starts a decode whose worker step reads the orientation and
 * fits the picture. Its done step runs Finish, which filters, reports errors and stores the
 * result, and then calls ready_. Settle finishes a pending request the same way by waiting for it.
 * UseDecoder and Clear cancel whatever is pending.
 */
#include "engine/Preview.h"

#include <new>

#include "image/ExifInfo.h"
#include "image/ImageError.h"
#include "engine/PreviewPicture.h"
#include "image/ReadOrientation.h"
#include "filters/ApplyFilter.h"
#include "filters/FilterContext.h"
#include "platform/Paths.h"
#include "platform/UserDialogs.h"

QString PreviewToolTipText(const QString& file) {
  return QStringLiteral("プレビュー画像 ：\r") + NamePart(ParentPart(file));
}

void Preview::UseDecoder(BackgroundDecoder* decoder, Ready ready) {
  // Cancels the pending request before the decoder changes.
  request_.Cancel();
  decoder_ = decoder;
  ready_ = std::move(ready);
}

Preview::Outcome Preview::Refresh(const QStringList& images, int index, FilterKind filter, ColorRef background,
                                  UserDialogs& dialogs) {
  // Unchanged keeps the previous picture and tooltip as they were.
  if (index < 0 || index >= images.size()) return Outcome::Unchanged;
  const QString& file = images.at(index);
  if (file.isEmpty() || !FileExists(file)) return Outcome::Unchanged;
  if (!decoder_) {
    try {
      bitmap_ = DecodePreviewPicture(file, filter, background);
    } catch (const ImageError& e) {
      bitmap_ = FrameBitmap();
      dialogs.ShowError(e.Message());
      return Outcome::Failed;
    }
    toolTip_ = PreviewToolTipText(file);
    return Outcome::Shown;
  }

  // Each request gets its own FilterContext, so the worker of a superseded request writes only
  // into its own context.
  asked_ = Asked{file, filter, &dialogs, std::make_shared<FilterContext>()};
  DecodeOptions options;
  options.Matte = background;
  // Reading the orientation and fitting touch only this request's own data
  // and draw no random numbers, so they run on the worker with the decode.
  auto fit = [file, filter, context = asked_.Context](FrameBitmap& picture) {
    TExifInfo exif;
    const int orientation = ReadOrientation(exif, file);
    picture = FitPreviewPicture(picture, orientation, filter, *context);
  };
  auto done = [this](DecodeResult result) {
    const Asked asked = asked_;
    const Outcome outcome = Finish(asked, std::move(result));
    if (ready_) ready_(outcome);
  };
  // Assigning cancels the request it replaces: its picture never comes back.
  request_ = decoder_->Start(file, options, std::move(done), std::move(fit));
  return Outcome::Pending;
}

// Errors from the filter are turned into an ImageError naming the file. On any error the picture
// is emptied and the error is shown, while the tooltip keeps its earlier text.
Preview::Outcome Preview::Finish(const Asked& asked, DecodeResult result) {
  if (!result.Error) {
    try {
      ApplyFilter(asked.Filter, result.Picture, *asked.Context);
    } catch (const std::bad_alloc&) {
      result.Error = ImageError(asked.File, OutOfMemoryReason());
    } catch (const ImageError& e) {
      result.Error = ImageError(asked.File, e.Reason());
    }
  }
  if (result.Error) {
    bitmap_ = FrameBitmap();
    asked.Dialogs->ShowError(result.Error->Message());
    return Outcome::Failed;
  }
  bitmap_ = std::move(result.Picture);
  toolTip_ = PreviewToolTipText(asked.File);
  return Outcome::Shown;
}

void Preview::Settle() {
  // With nothing pending, the ready hook is not called.
  if (!request_.Active()) return;
  const Asked asked = asked_;
  const Outcome outcome = Finish(asked, request_.Wait());
  if (ready_) ready_(outcome);
}

void Preview::Clear() {
  request_.Cancel();
  bitmap_ = FrameBitmap();
  toolTip_.clear();
}

// Example: a 200x150 area and a 180x150 picture give (10, 0). A picture larger than the area gives
// negative coordinates.
QPoint Preview::PicturePosition(int areaWidth, int areaHeight) const {
  return QPoint((areaWidth - bitmap_.Width) / 2, (areaHeight - bitmap_.Height) / 2);
}
