/*
 * Loads and saves one slideshow's SlideshowOptions through an IniFile, section by section (Option,
 * Effect, Label, Color, List, Motion), with the defaults of a freshly built SlideshowOptions as
 * fallbacks. Selectors kept as text are matched against item tables without regard to case and
 * written back as text. Selectors kept as an index are range-checked, and counts are clamped.
 * Check lists are numbered keys whose value is a state digit followed by the item's text, so
 * reading matches items by text rather than by key number. The label colours are loaded by
 * ReadDisplayColours, not by ReadSlideshowOptions, though WriteSlideshowOptions saves them. A
 * non-null UserDialogs gets its pending messages run during the per-item loops.
 */
#include "library/SlideshowOptionsFile.h"

#include <algorithm>
#include <array>
#include <span>

#include "library/OptionItems.h"
#include "platform/IniFile.h"
#include "platform/UserDialogs.h"

namespace {

// Section names shared by the read and write functions, so both sides address the same keys.
const QString kOption = QStringLiteral("Option");
const QString kEffect = QStringLiteral("Effect");
const QString kLabel = QStringLiteral("Label");
const QString kColor = QStringLiteral("Color");
const QString kList = QStringLiteral("List");
const QString kMotion = QStringLiteral("Motion");
const QString kKenBurns = QStringLiteral("KenBurns");
const QString kPortraitPair = QStringLiteral("PortraitPair");
const QString kBackdrop = QStringLiteral("Backdrop");

using Items = std::span<const char* const>;

// Spans over the filter and transition name tables, cut to their counts.
Items FilterItems() { return Items(kFilterNames.data(), kFilterCount); }
Items TransitionItems() { return Items(kTransitionNames.data(), kTransitionCount); }

// Linear search where the first case-insensitive match wins; -1 when no item matches.
int FindItem(Items items, const QString& text) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (text.compare(QString::fromUtf8(items[i]), Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  }
  return -1;
}

// Any index outside the items, including the -1 of "nothing selected", gives an empty text.
QString ItemText(Items items, int index) {
  if (index < 0 || index >= static_cast<int>(items.size())) return QString();
  return QString::fromUtf8(items[index]);
}

// A selector stored by its item text: the default unless the text names an item.
int ReadComboText(const IniFile& ini, const QString& section, const QString& key, Items items, int def) {
  // A missing key arrives as an empty string, so both a missing key and an unknown text normally
  // fall back to def.
  const int found = FindItem(items, ini.ReadString(section, key, QString()));
  return found >= 0 ? found : def;
}

// A selector stored by its index: an index outside the items selects nothing.
int ReadIndex(const IniFile& ini, const QString& section, const QString& key, std::size_t count, int def) {
  // The range check also applies to def and to the stored value alike: with three items a stored 7
  // gives -1, not def.
  const int v = ini.ReadInteger(section, key, def);
  return v >= 0 && v < static_cast<int>(count) ? v : -1;
}

int ReadClamped(const IniFile& ini, const QString& section, const QString& key, int def, int lo, int hi) {
  // A missing key yields def, which is then clamped too; for Interval (1..60) a stored 0 reads as
  // 1 and 75 as 60.
  return std::clamp(ini.ReadInteger(section, key, def), lo, hi);
}

// Every item starts checked. Each key prefix+i holds a "1" or "0" followed by an item's text, and
// the state goes to the item found by that text whatever i is. A missing key, a value with another
// first character, or unknown text leaves that item checked.
template <std::size_t N>
void ReadCheckItems(const IniFile& ini, const QString& prefix, Items items, std::array<bool, N>& checks,
                    UserDialogs* dialogs) {
  checks.fill(true);
  for (std::size_t i = 0; i < N; ++i) {
    const QString value = ini.ReadString(kEffect, prefix + QString::number(i), QString());
    if (!value.isEmpty() && (value.front() == u'1' || value.front() == u'0')) {
      const int found = FindItem(items, value.mid(1));
      if (found >= 0) checks[found] = value.front() == u'1';
    }
    // Lets the interface handle events between keys during a long list; passing null skips this.
    if (dialogs) dialogs->ProcessPendingMessages();
  }
}

// Writes one key per item in table order, so key i always carries item i's text and the file reads
// back through ReadCheckItems unchanged.
template <std::size_t N>
void WriteCheckItems(IniFile& ini, const QString& prefix, Items items, const std::array<bool, N>& checks,
                     UserDialogs* dialogs) {
  for (std::size_t i = 0; i < N; ++i) {
    ini.WriteString(kEffect, prefix + QString::number(i),
                    (checks[i] ? QStringLiteral("1") : QStringLiteral("0")) + ItemText(items, static_cast<int>(i)));
    if (dialogs) dialogs->ProcessPendingMessages();
  }
}

// Pairs a key name with a pointer to a DisplayColours member, so the loops in
// WriteSlideshowOptions and ReadDisplayColours share one table.
struct ColourKey {
  const char* key;
  ColorRef DisplayColours::*member;
};

// The label colours in the order of the colour items of the options panel.
constexpr std::array<ColourKey, 18> kColourKeys = {{
    {"SlideNameFColor", &DisplayColours::SlideNameFColor},
    {"SlideNameColor", &DisplayColours::SlideNameColor},
    {"GNameFColor", &DisplayColours::GNameFColor},
    {"GNameColor", &DisplayColours::GNameColor},
    {"NumFColor", &DisplayColours::NumFColor},
    {"NumColor", &DisplayColours::NumColor},
    {"DateFColor", &DisplayColours::DateFColor},
    {"DateColor", &DisplayColours::DateColor},
    {"BGMNameFColor", &DisplayColours::BGMNameFColor},
    {"BGMNameColor", &DisplayColours::BGMNameColor},
    {"StateFColor", &DisplayColours::StateFColor},
    {"StateColor", &DisplayColours::StateColor},
    {"ClockFColor", &DisplayColours::ClockFColor},
    {"ClockColor", &DisplayColours::ClockColor},
    {"ExifFColor", &DisplayColours::ExifFColor},
    {"ExifColor", &DisplayColours::ExifColor},
    {"GuideFColor", &DisplayColours::GuideFColor},
    {"GuideColor", &DisplayColours::GuideColor},
}};

// The stored value is masked to its low 24 bits, so a stored -1 reads as 0xFFFFFF and any top byte
// is dropped.
ColorRef ReadColour(const IniFile& ini, const QString& key, ColorRef def) {
  return static_cast<ColorRef>(ini.ReadInteger(kColor, key, static_cast<int>(def))) & 0x00FFFFFFu;
}

// Wraps any fixed array of item names as an Items span of its full length.
template <std::size_t N>
Items AsItems(const std::array<const char*, N>& a) {
  return Items(a.data(), N);
}

}  // namespace

// Each field falls back to the value d gives it. Only BkColor is read from [Color];
// ReadDisplayColours loads the label colours.
void ReadSlideshowOptions(const IniFile& ini, SlideshowOptions& o, UserDialogs* dialogs) {
  const SlideshowOptions d;  // the read defaults

  o.Interval = ReadClamped(ini, kOption, QStringLiteral("Interval"), d.Interval, 1, 60);
  // A stored Unit outside the unit items reads as -1, which SlideTimerInterval counts as seconds.
  o.Unit = ReadIndex(ini, kOption, QStringLiteral("Unit"), kUnitItems.size(), d.Unit);
  o.UseLabel = ini.ReadBool(kOption, QStringLiteral("UseLabel"), d.UseLabel);
  o.cbDir = ReadComboText(ini, kOption, QStringLiteral("cbDir"), AsItems(kFolderOrderItems), d.cbDir);
  o.cbImg = ReadComboText(ini, kOption, QStringLiteral("cbImg"), AsItems(kImageOrderItems), d.cbImg);
  o.UseLimit = ini.ReadBool(kOption, QStringLiteral("UseLimit"), d.UseLimit);
  o.LimitNum = ReadClamped(ini, kOption, QStringLiteral("LimitNum"), d.LimitNum, 1, 100);
  o.cbBGM = ReadComboText(ini, kOption, QStringLiteral("cbBGM"), AsItems(kBgmOrderItems), d.cbBGM);
  o.UseBGM = ini.ReadBool(kOption, QStringLiteral("UseBGM"), d.UseBGM);
  o.ImgEffect = ReadComboText(ini, kOption, QStringLiteral("ImgEffect"), AsItems(kFilterNames), d.ImgEffect);
  o.SlideEffect =
      ReadComboText(ini, kOption, QStringLiteral("SlideEffect"), AsItems(kTransitionNames), d.SlideEffect);

  // ImgCheck and IncreaseCheck both match against the filter names, while SlideCheck matches
  // against the transition names.
  ReadCheckItems(ini, QStringLiteral("ImgCheck"), FilterItems(), o.ImgCheck, dialogs);
  ReadCheckItems(ini, QStringLiteral("SlideCheck"), TransitionItems(), o.SlideCheck, dialogs);
  o.TimingIdx = ReadIndex(ini, kEffect, QStringLiteral("TimingIdx"), kTimingItems.size(), d.TimingIdx);
  o.ChangeNum = ReadClamped(ini, kEffect, QStringLiteral("ChangeNum"), d.ChangeNum, 1, 100);
  // IncreaseIdx is kept as a filter's text despite its name, unlike TimingIdx above, which is kept
  // as an index.
  o.IncreaseIdx = ReadComboText(ini, kEffect, QStringLiteral("IncreaseIdx"), FilterItems(), d.IncreaseIdx);
  ReadCheckItems(ini, QStringLiteral("IncreaseCheck"), FilterItems(), o.IncreaseCheck, dialogs);
  o.IncFrame = ReadComboText(ini, kEffect, QStringLiteral("IncFrame"), AsItems(kIncFrameItems), d.IncFrame);
  o.PhotoLongSize = ReadClamped(ini, kEffect, QStringLiteral("PhotoLongSize"), d.PhotoLongSize, 200, 500);
  o.IncRotate = ini.ReadBool(kEffect, QStringLiteral("IncRotate"), d.IncRotate);

  o.SlideName = ini.ReadBool(kLabel, QStringLiteral("SlideName"), d.SlideName);
  o.GName = ini.ReadBool(kLabel, QStringLiteral("GName"), d.GName);
  o.Num = ini.ReadBool(kLabel, QStringLiteral("Num"), d.Num);
  o.Date = ini.ReadBool(kLabel, QStringLiteral("Date"), d.Date);
  o.BGMName = ini.ReadBool(kLabel, QStringLiteral("BGMName"), d.BGMName);
  o.State = ini.ReadBool(kLabel, QStringLiteral("State"), d.State);
  o.Art = ini.ReadBool(kLabel, QStringLiteral("Art"), d.Art);
  o.ArtName = ini.ReadString(kLabel, QStringLiteral("ArtName"), d.ArtName);
  o.ArtSize = ReadIndex(ini, kLabel, QStringLiteral("ArtSize"), kArtSizeItems.size(), d.ArtSize);
  o.ArtEffect = ReadIndex(ini, kLabel, QStringLiteral("ArtEffect"), kArtEffectItems.size(), d.ArtEffect);
  o.Clock = ini.ReadBool(kLabel, QStringLiteral("Clock"), d.Clock);
  o.Exif = ini.ReadBool(kLabel, QStringLiteral("Exif"), d.Exif);
  o.Guide = ini.ReadBool(kLabel, QStringLiteral("Guide"), d.Guide);
  o.SelectGName = ReadIndex(ini, kLabel, QStringLiteral("SelectGName"), kSelectGNameItems.size(), d.SelectGName);
  o.GGroupPos = ReadIndex(ini, kLabel, QStringLiteral("GGroupPos"), kGGroupPosItems.size(), d.GGroupPos);
  o.TitleTag = ReadIndex(ini, kLabel, QStringLiteral("TitleTag"), kTitleTagItems.size(), d.TitleTag);

  o.BkColor = ReadColour(ini, QStringLiteral("BkColor"), d.BkColor);

  // The resume point has no default: a missing key leaves the field empty.
  o.LastPlayName = ini.ReadString(kList, QStringLiteral("LastPlayName"), QString());
  o.LastPlayDir = ini.ReadString(kList, QStringLiteral("LastPlayDir"), QString());
  o.LastPlayBGM = ini.ReadString(kList, QStringLiteral("LastPlayBGM"), QString());

  // A strength the program does not know reads as off.
  const int kenBurns = ini.ReadInteger(kMotion, kKenBurns, 0);
  o.Motion.KenBurns = kenBurns >= 0 && kenBurns <= static_cast<int>(KenBurnsStrength::Lively)
                          ? static_cast<KenBurnsStrength>(kenBurns)
                          : KenBurnsStrength::Off;
  o.Motion.PortraitPair = ini.ReadBool(kMotion, kPortraitPair, false);
  o.Motion.Backdrop = ini.ReadBool(kMotion, kBackdrop, false);
}

// Values are written as held, without clamping or range checks. Text selectors holding -1 or an
// out-of-range index write an empty value.
void WriteSlideshowOptions(IniFile& ini, const SlideshowOptions& o, UserDialogs* dialogs) {
  ini.WriteInteger(kOption, QStringLiteral("Interval"), o.Interval);
  ini.WriteInteger(kOption, QStringLiteral("Unit"), o.Unit);
  ini.WriteBool(kOption, QStringLiteral("UseLabel"), o.UseLabel);
  ini.WriteString(kOption, QStringLiteral("cbDir"), ItemText(AsItems(kFolderOrderItems), o.cbDir));
  ini.WriteString(kOption, QStringLiteral("cbImg"), ItemText(AsItems(kImageOrderItems), o.cbImg));
  ini.WriteBool(kOption, QStringLiteral("UseLimit"), o.UseLimit);
  ini.WriteInteger(kOption, QStringLiteral("LimitNum"), o.LimitNum);
  ini.WriteString(kOption, QStringLiteral("cbBGM"), ItemText(AsItems(kBgmOrderItems), o.cbBGM));
  ini.WriteBool(kOption, QStringLiteral("UseBGM"), o.UseBGM);
  ini.WriteString(kOption, QStringLiteral("ImgEffect"), ItemText(AsItems(kFilterNames), o.ImgEffect));
  ini.WriteString(kOption, QStringLiteral("SlideEffect"), ItemText(AsItems(kTransitionNames), o.SlideEffect));

  WriteCheckItems(ini, QStringLiteral("ImgCheck"), FilterItems(), o.ImgCheck, dialogs);
  WriteCheckItems(ini, QStringLiteral("SlideCheck"), TransitionItems(), o.SlideCheck, dialogs);
  ini.WriteInteger(kEffect, QStringLiteral("TimingIdx"), o.TimingIdx);
  ini.WriteInteger(kEffect, QStringLiteral("ChangeNum"), o.ChangeNum);
  ini.WriteString(kEffect, QStringLiteral("IncreaseIdx"), ItemText(FilterItems(), o.IncreaseIdx));
  WriteCheckItems(ini, QStringLiteral("IncreaseCheck"), FilterItems(), o.IncreaseCheck, dialogs);
  ini.WriteString(kEffect, QStringLiteral("IncFrame"), ItemText(AsItems(kIncFrameItems), o.IncFrame));
  ini.WriteInteger(kEffect, QStringLiteral("PhotoLongSize"), o.PhotoLongSize);
  ini.WriteBool(kEffect, QStringLiteral("IncRotate"), o.IncRotate);

  ini.WriteBool(kLabel, QStringLiteral("SlideName"), o.SlideName);
  ini.WriteBool(kLabel, QStringLiteral("GName"), o.GName);
  ini.WriteBool(kLabel, QStringLiteral("Num"), o.Num);
  ini.WriteBool(kLabel, QStringLiteral("Date"), o.Date);
  ini.WriteBool(kLabel, QStringLiteral("BGMName"), o.BGMName);
  ini.WriteBool(kLabel, QStringLiteral("State"), o.State);
  ini.WriteBool(kLabel, QStringLiteral("Art"), o.Art);
  ini.WriteString(kLabel, QStringLiteral("ArtName"), o.ArtName);
  ini.WriteInteger(kLabel, QStringLiteral("ArtSize"), o.ArtSize);
  ini.WriteInteger(kLabel, QStringLiteral("ArtEffect"), o.ArtEffect);
  ini.WriteBool(kLabel, QStringLiteral("Clock"), o.Clock);
  ini.WriteBool(kLabel, QStringLiteral("Exif"), o.Exif);
  ini.WriteBool(kLabel, QStringLiteral("Guide"), o.Guide);
  ini.WriteInteger(kLabel, QStringLiteral("SelectGName"), o.SelectGName);
  ini.WriteInteger(kLabel, QStringLiteral("GGroupPos"), o.GGroupPos);
  ini.WriteInteger(kLabel, QStringLiteral("TitleTag"), o.TitleTag);

  // BkColor first, then the 18 label colours in kColourKeys order.
  ini.WriteInteger(kColor, QStringLiteral("BkColor"), static_cast<int>(o.BkColor));
  for (const ColourKey& c : kColourKeys) {
    ini.WriteInteger(kColor, QString::fromLatin1(c.key), static_cast<int>(o.Colours.*c.member));
  }

  ini.WriteString(kList, QStringLiteral("LastPlayName"), o.LastPlayName);
  ini.WriteString(kList, QStringLiteral("LastPlayDir"), o.LastPlayDir);
  ini.WriteString(kList, QStringLiteral("LastPlayBGM"), o.LastPlayBGM);

  // A slideshow that never used the motion options keeps its file as it was;
  // once the section exists it is kept up to date, so turning them off sticks.
  const bool hasSection =
      ini.HasKey(kMotion, kKenBurns) || ini.HasKey(kMotion, kPortraitPair) || ini.HasKey(kMotion, kBackdrop);
  // The presence of any one of the three keys counts as the section existing, and then all three
  // are rewritten together.
  if (o.Motion.AnyOn() || hasSection) {
    ini.WriteInteger(kMotion, kKenBurns, static_cast<int>(o.Motion.KenBurns));
    ini.WriteBool(kMotion, kPortraitPair, o.Motion.PortraitPair);
    ini.WriteBool(kMotion, kBackdrop, o.Motion.Backdrop);
  }
}

// Reads only the 18 label colours, each masked to 24 bits with its DisplayColours default; BkColor
// and every other field are left untouched.
void ReadDisplayColours(const IniFile& ini, DisplayColours& colours) {
  const DisplayColours defaults;
  for (const ColourKey& c : kColourKeys) {
    colours.*c.member = ReadColour(ini, QString::fromLatin1(c.key), defaults.*c.member);
  }
}

// Sets the back colour to 0 and every label colour to its default, except the slide-name text and
// panel colours, which keep their current values.
void ResetDisplayColours(SlideshowOptions& options) {
  const DisplayColours defaults;
  // Copied before Colours is overwritten; reading options.Colours afterwards would give the
  // defaults for the slide-name pair as well.
  const DisplayColours kept = options.Colours;
  options.BkColor = 0;
  options.Colours = defaults;
  options.Colours.SlideNameFColor = kept.SlideNameFColor;
  options.Colours.SlideNameColor = kept.SlideNameColor;
}
