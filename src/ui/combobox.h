#pragma once
#include <QComboBox>

namespace ui {

// A drop-down combo box: an edit field with a drop-down button.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget *parent = nullptr)
        : QComboBox(parent)
    {
        setEditable(true);
        setContextMenuPolicy(Qt::NoContextMenu);
    }
};

} // namespace ui
