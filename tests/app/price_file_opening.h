#pragma once
// "Open Price History File" as the program-level tests answer its window:
// the file of TIME_SET chosen, its MM/DD/YYYY layout, no market dialog,
// "Load", and the window closed. `before_load`, when given, acts on the
// window just before "Load".
#include <functional>
#include <string>

#include "platform/dialogs.h"
#include "price/ui/download_dialog.h"
#include "shell/ui/main_window.h"

// `offered` learns whether the window offered the file.
inline void OpenDailyPriceFile(TForm1& window, pendrel::platform::TestDialogs& dialogs,
                               const std::string& file, const std::function<void(bool)>& offered,
                               const std::function<void(TFF_Open&)>& before_load = {}) {
  dialogs.AnswerModal([file, offered, before_load](QWidget& w) {
    auto& open = static_cast<TFF_Open&>(w);
    offered(open.SelectFile(file));
    open.ComboBox1->setCurrentIndex(5);  // MM/DD/YYYY
    open.CheckBox5->setChecked(true);
    if (before_load) before_load(open);
    open.BitBtn1->click();
    open.BitBtn2->click();
    return pendrel::platform::mrCancel;
  });
  window.OpenProject1->trigger();
}
