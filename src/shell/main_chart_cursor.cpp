#include "shell/main_chart_cursor.h"

namespace pendrel {

TMainChartCursor& MainChartCursor() {
  static TMainChartCursor cursor;
  return cursor;
}

}  // namespace pendrel
