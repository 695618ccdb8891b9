#pragma once

class QWidget;

// The doors of the workspaces into the feedback dialogs. Each loads its dialog over `parent` and
// shows it modally; the call returns when the dialog has closed. A dialog that cannot open the
// feedback store says so and ends the program.
namespace feedback {

// The staff's feedback manager FrmInfo: browse, add, modify and delete.
void openFeedbackManager(QWidget *parent);

// The feedback dialog of guests and members FrmUserInfo: browse read-only and add.
void openUserFeedback(QWidget *parent);

} // namespace feedback
