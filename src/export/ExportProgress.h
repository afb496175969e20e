#pragma once
// The line under the export's progress bar: how much of the film is done
// and, once the pace is known, about how long the rest will take.
#include <QString>

// fraction: 0..1 of the film done; elapsedSeconds: wall time since the start.
QString ExportProgressLine(double fraction, double elapsedSeconds);
