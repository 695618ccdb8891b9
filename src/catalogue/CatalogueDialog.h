#pragma once
#include "ui/DialogChain.h"

#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace data {
class DataSource;
}

namespace catalogue {

// What the catalogue dialogs have in common: the window data source `Adodc1`, connected when
// the dialog loads; the activation, which runs when the dialog first shows and again when a
// dialog it opened over itself closes; and Esc, which presses the cancel button and nothing else.
class CatalogueDialog : public ui::ChainDialog
{
    Q_OBJECT
public:
    explicit CatalogueDialog(QWidget *parent);
    ~CatalogueDialog() override;

    // Makes the program's folder the current folder and connects the data source. When the
    // database cannot be reached it says so, ends the program and answers false: the dialog
    // must not be shown then.
    bool load();

    data::DataSource *Adodc1;

protected:
    // What the dialog reads once the connection stands (a table to open); false is a failure.
    virtual bool loadData() { return true; }
    virtual void Form_Activate() {}

    void setCancelButton(QPushButton *button) { m_cancel = button; }
    // Closes this dialog; the chain goes on with `next`, or ends when it is empty.
    void closeTo(ui::ChainStep next);
    // Shows `dialog` modally over this one, which stays open; activates this one again after.
    void openOver(CatalogueDialog *dialog);

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPushButton *m_cancel = nullptr;
    bool m_shown = false;
};

// A chain step that loads its dialog first; a dialog whose load failed is never shown.
template<class Dialog>
ui::ChainStep loadedStep()
{
    return [](QWidget *parent) -> QDialog * {
        auto *dialog = new Dialog(parent);
        if (!dialog->load()) {
            delete dialog;
            return nullptr;
        }
        return dialog;
    };
}

// Building the screens: places are in twips from the container's top-left.
QGroupBox *frame(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
                 int height);
QPushButton *button(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
                    int height);
// A label and its box on one line: the label ends where the box begins.
QLabel *label(QWidget *parent, const QString &text, QWidget *buddy, int left, int top, int width);
QLineEdit *lineEdit(QWidget *parent, const char *name, const QString &caption, int left, int top,
                    int labelWidth, int boxWidth);
// A combo box whose text may also be typed, not yet placed.
QComboBox *typedCombo(QWidget *parent, const char *name);
QComboBox *comboBox(QWidget *parent, const char *name, const QString &caption, int left, int top,
                    int labelWidth, int boxWidth);
QPlainTextEdit *textArea(QWidget *parent, const char *name, const QString &caption, int left, int top,
                         int labelWidth, int boxWidth, int height, bool horizontalScroll);

// A combo box's list replaced by `items` and its text set to `text`.
void fillCombo(QComboBox *combo, const QStringList &items, const QString &text);
void setComboText(QComboBox *combo, const QString &text);

// The tab order: the controls in the order given.
void setTabChain(const QList<QWidget *> &controls);

// The focus moved to `box` with its whole text selected.
void focusSelected(QLineEdit *box);

// Texts of the messages that several dialogs show.
inline const QString DatabaseErrorTitle = QStringLiteral("数据库出错");

} // namespace catalogue
