#pragma once

#include <QLabel>

// A caption label: its text in bold black with a soft light-grey outline,
// centred whatever the label's alignment, margins or indent.
class ConturedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ConturedLabel(QWidget *parent = nullptr);
    explicit ConturedLabel(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
