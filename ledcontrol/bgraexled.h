#pragma once

#include "bgraexbase.h"
#include "tcolor.h"

// An LED indicator: a lamp in a chosen colour and shape, lit or unlit, optionally with a glow
// around it and a highlight on it. Every effective change re-renders the lamp, repaints and
// emits OnChange. A disabled LED is drawn unchanged, never greyed out: it still reports state.
//
//     auto *led = new TbgraLedEx(panel);
//     led->SetColor(clRed);
//     connect(led, &TbgraLedEx::OnChange, this, [] { ... });
//     led->SetActive(false);
//
// All properties can also be set by name (setProperty("Active", false)) and from .ui files.
class TbgraLedEx : public TbgraBaseControlEx {
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(TbgraLedType LedType READ LedType WRITE SetBgraLedType)
    Q_PROPERTY(bool Bright READ Bright WRITE SetBright)
    Q_PROPERTY(bool Reflection READ Reflection WRITE SetReflection)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool Debug READ Debug WRITE SetDebug)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)

public:
    enum TbgraLedType { ledRound, ledSquare };
    Q_ENUM(TbgraLedType)

    explicit TbgraLedEx(QWidget *parent = nullptr);

    static QSize GetControlClassDefaultSize() { return QSize(24, 24); }

    bool Active() const { return active_; }
    void SetActive(bool value);

    TbgraLedType LedType() const { return ledType_; }
    virtual void SetBgraLedType(TbgraLedType value);

    // When lit, also draw a glow that spreads over the whole control.
    bool Bright() const { return bright_; }
    virtual void SetBright(bool value);

    // A highlight on the upper part of the lamp, lit or not.
    bool Reflection() const { return reflection_; }
    virtual void SetReflection(bool value);

    // The lamp's colour. Setting it switches ParentColor off.
    TColor Color() const { return color_; }
    virtual void SetColor(TColor value);

    // While on, the lamp takes its colour from the parent's window colour and follows it.
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool value);

    // Qt-style names, as uic and Qt Designer call them.
    void setActive(bool value) { SetActive(value); }
    void setLedType(TbgraLedType value) { SetBgraLedType(value); }
    void setBright(bool value) { SetBright(value); }
    void setReflection(bool value) { SetReflection(value); }
    void setColor(TColor value) { SetColor(value); }
    void setParentColor(bool value) { SetParentColor(value); }

    void RenderControl() override;

    QSize sizeHint() const override { return GetControlClassDefaultSize(); }
    QSize minimumSizeHint() const override { return QSize(1, 1); }

public slots:
    void toggle() { SetActive(!active_); }
    void on() { SetActive(true); }
    void off() { SetActive(false); }

signals:
    // After every effective change of a property, and after every move or resize.
    void OnChange(TbgraLedEx *sender);
    // A press and release of the left button inside the control, and a double-click.
    void OnClick();
    void OnDblClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

    virtual void DoChange();
    void Resize() override;
    void changeEvent(QEvent *event) override;

private:
    TColor ParentWindowColor() const;
    void FollowParentColor();

    bool active_ = true;
    TColor color_ = clLime;
    bool bright_ = true;
    bool reflection_ = true;
    TbgraLedType ledType_ = ledRound;
    bool parentColor_ = true;
    TColor hostColor_ = clDefault;       // the control colour the host keeps besides the lamp's
    TColor lastParentColor_ = clDefault; // the parent colour seen last, to notice real changes
    bool pressed_ = false;
};

using TbgraLedType = TbgraLedEx::TbgraLedType;
inline constexpr TbgraLedType ledRound = TbgraLedEx::ledRound;
inline constexpr TbgraLedType ledSquare = TbgraLedEx::ledSquare;
