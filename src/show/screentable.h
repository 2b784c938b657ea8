#pragma once
// The show's screens: window settings, page timer, Pause button, the order
// in which Form_Load starts things, and the screen that follows.
#include "ui/elementspec.h"
#include "ui/form.h"

#include <QStringList>
#include <vector>

namespace show {

struct ScreenRow {
    QString name;
    ui::WindowSettings window;
    ui::ElementSpec pauseButton;
    ui::ElementSpec pageTimer;
    bool pauseStoredFirst;         // Command1 at stored position 1, else 2
    QStringList timerStartTail;    // enabled in this order as Form_Load's last steps
    QStringList stoppedOnHandOver; // blink timers the page timer's procedure stops
    QString next;                  // empty: the program ends
};

const std::vector<ScreenRow> &screenTable();
const ScreenRow &screenRow(const QString &name);

// The screen's whole element table: Command1 and its page timer in their
// stored places ahead of the screen's content.
ui::ElementTable withShowElements(const ScreenRow &row, const ui::ElementTable &content);

constexpr int pauseInterval = 3000;

} // namespace show
