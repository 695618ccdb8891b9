#pragma once
#include "FeedbackForm.h"

// The staff's feedback manager: every feedback row one at a time, added in two steps, modified
// and deleted.
class FrmInfo : public FeedbackForm
{
    Q_OBJECT
public:
    explicit FrmInfo(QWidget *parent = nullptr);

    void CmdUpdate_Click();
    void CmdDelete_Click();

protected:
    void setAddingState(bool adding) override;
};

// The feedback dialog of guests and members: every feedback row one at a time, read-only, and
// their own added in two steps.
class FrmUserInfo : public FeedbackForm
{
    Q_OBJECT
public:
    explicit FrmUserInfo(QWidget *parent = nullptr);

protected:
    void setAddingState(bool adding) override;

private:
    void lockBoxes(bool locked);
};
