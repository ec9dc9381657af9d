#pragma once

#include <QWidget>

#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TbgraLedEx;

namespace Ui {
class TForm1;
}

// The demonstration window: a top panel with a label, a button, an LED and an edit box.
// Its whole layout and every setting come from unit1.ui; each button click toggles the LED.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The window's components, filled in from the window description by name.
    TbgraLedEx *bgraLedEx1 = nullptr;
    QPushButton *Button1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label1 = nullptr;
    QFrame *Panel1 = nullptr;

public slots:
    // Connected to Button1's clicked() by the window description.
    void Button1Click();

private:
    std::unique_ptr<Ui::TForm1> ui_;
};
