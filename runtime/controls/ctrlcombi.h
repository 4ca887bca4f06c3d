#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class MultiBox;

namespace Ui {
class ctrlCombi;
}

// The values of a multiple-choice field, each with a check box. The stored
// value is every ticked value enclosed in "#": "#a##b#".
class ctrlCombi : public QWidget
{
    Q_OBJECT
public:
    ctrlCombi(QWidget *parent, int sn, const QStringList &values, bool logic = true);
    ~ctrlCombi() override;

    // "#a##b#"; empty when nothing is ticked.
    QString value() const;
    // "a, b"; empty when nothing is ticked.
    QString displayText() const;
    void setValue(const QString &stored);
    void clear();

    int sn = 0;
    // Kept for the filter panels: how the chosen values combine.
    bool logic = true;
    MultiBox *box = nullptr;

public slots:
    void SetCombination(const QStringList &values);

signals:
    void CombiChanged(QString text);

private:
    std::unique_ptr<Ui::ctrlCombi> ui;
};
