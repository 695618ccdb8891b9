#pragma once
#include "CatalogueTexts.h"
#include "TitleRecordBoxes.h"
#include "data/DataSource.h"
#include "ui/DataDialog.h"
#include "ui/ExistenceCheck.h"

#include <QString>

#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace catalogue {

// The two category lists and the ten boxes of a title's record, in the places that the title
// choice, the title registration and the title correction share: the lists and the first
// boxes in the left column, the price and the rest in the right one.
struct TitleBoxes : TitleRecordBoxes {
    // The places of the record's frame, the buttons' frame below it and the dialog, in twips.
    static constexpr int DialogWidth = 9000, DialogHeight = 5220;
    static constexpr int RecordFrameHeight = 3900, ButtonFrameTop = 4080, ButtonFrameHeight = 1020;

    QComboBox *ComboFuLei = nullptr;
    QComboBox *ComboZiLei = nullptr;

    // Builds them in `frame`; the third line of the left column is left for `third`, which
    // the dialog has made and which this places.
    void buildTitleBoxes(QWidget *frame, QWidget *third, const QString &thirdCaption);
    // The controls in reading order, `third` in its place.
    QList<QWidget *> titleTabOrder(QWidget *third) const;

    // The category lists' handlers, shared by the three dialogs. `window` is the dialog, the
    // placeholder is the top-level list's start text and `title` the title of the refusals.
    void setCategoryContext(QWidget *window, data::DataSource *source, const QString &placeholder,
                            const QString &title);
    void fillTopLevels() const;                                   // the activation
    void ComboFuLei_Click() const;
    // Answers the number of the category picked in ComboZiLei, or nothing after a message.
    std::optional<QString> pickedZiLei() const;

private:
    QWidget *m_window = nullptr;
    data::DataSource *m_source = nullptr;
    QString m_placeholder;
    QString m_title;
};

// The title registration and the title correction: one frame of the title's record with its
// category, the save's tests, and the buttons below.
class TitleForm : public ui::DataDialog, public TitleBoxes
{
    Q_OBJECT
public:
    QGroupBox *Frame1;
    QGroupBox *Frame2;
    QLineEdit *TxtBianHao;
    data::DataSource *Adodc1;   // the window's data source, connected when it loads

    ui::Found checkFenLei(const QString &name);

    void ComboZiLei_Click();

protected:
    TitleForm(QWidget *parent, const char *name, const QString &caption, const QString &refusalTitle);

    bool Form_Load() override;
    void Form_Activate() override;

    // The category tests, then the category that the two lists show: its number, or nothing
    // after a refusal.
    std::optional<QString> checkCategory();
    // The tests and defaults of the record's boxes; false after a refusal.
    bool checkRecordBoxes();
    // The fields of the record written from the boxes, the category's number among them.
    data::Values recordValues(const QString &category, const QString &stamp) const;
    void clearAllBoxes();

    const QString m_refusalTitle;
};

} // namespace catalogue
