// What each key of the on-screen keyboards shows and is called, by key name index
// (key_label_tables.h): the legend printed on its cap, as a US keyboard prints it (a shifted
// character above its own, on two lines), and the name assistive tools read, which tells the
// two Shifts, the numeric pad's keys and the mouse buttons apart.
#pragma once

#include <QString>

namespace varnel::program {

QString PickerKeyLegend(int nameIndex);
QString PickerKeyAccessibleName(int nameIndex);

}  // namespace varnel::program
