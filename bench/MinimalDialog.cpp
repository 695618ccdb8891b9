// The yardstick of the program's start: the least a Qt Widgets program does to show one dialog
// with one Chinese label, with the program's own application set-up (translation, font, icon).

#include "ui/Application.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ui::setupApplication(app);
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("青岚书屋图书管理系统"), &dialog));
    dialog.show();
    return app.exec();
}
