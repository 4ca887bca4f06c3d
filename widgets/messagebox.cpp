#include "widgets/messagebox.h"

#include "widgets/interaction/interaction.h"

#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>

void messageBox(const QString &title, const QString &text, int kind, QWidget *parent)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    switch (kind) {
    case 0:
        box.setIcon(QMessageBox::Critical);
        break;
    case 1:
        box.setIcon(QMessageBox::Warning);
        break;
    case 4:
        box.setIconPixmap(QPixmap(QStringLiteral(":/ctrl/img/ctrl/exclamation.png")));
        break;
    default:
        box.setIcon(QMessageBox::Information);
        break;
    }
    box.setStandardButtons(QMessageBox::Ok);
    Interaction::current().runBox(&box);
}

int askQuestion(const QString &title, const QString &text, const QString &yesText, const QString &noText,
                bool defaultYes, QWidget *parent)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(QMessageBox::Information);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(yesText);
    box.button(QMessageBox::No)->setText(noText);
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    const int answer = Interaction::current().runBox(&box);
    return answer == QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::No;
}
