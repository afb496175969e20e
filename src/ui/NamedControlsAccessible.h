#pragma once
// Drop-downs and tab rows as a screen reader sees them: named after their
// caption (the accessible name or the buddy label), with the item or tab
// they show as their value or selected child. Qt names them on Linux by
// their current item, so a user hears "セピア" without knowing which
// setting it is. Without a caption the current item stays the name.

// Installs that accessibility; call before the first drop-down or tab row
// is made (later calls do nothing).
void InstallNamedControlsAccessible();
