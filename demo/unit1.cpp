/*
 * Builds the generated form and keeps its widget pointers for the click slot.
 */
#include "unit1.h"

#include "bgraexled.h"
#include "ui_unit1.h"

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
    , ui_(std::make_unique<Ui::TForm1>())
{
    ui_->setupUi(this);
    // Valid only after setupUi() has created the widgets.
    bgraLedEx1 = ui_->bgraLedEx1;
    Button1 = ui_->Button1;
    Edit1 = ui_->Edit1;
    Label1 = ui_->Label1;
    Panel1 = ui_->Panel1;
}

// Defined here because unique_ptr needs the complete Ui::TForm1 to delete it.
TForm1::~TForm1() = default;

void TForm1::Button1Click()
{
    bgraLedEx1->SetActive(!bgraLedEx1->Active());
}
