#pragma once

#include "modbuild/OutputPane.h"

class QListWidget;

// The output pane lstOut as the builds write to it.
class OutputList : public modbuild::OutputPane {
public:
    explicit OutputList(QListWidget& list) : list(list) {}
    void clear() override;
    void appendLine(const QString& text) override;

private:
    QListWidget& list;
};
