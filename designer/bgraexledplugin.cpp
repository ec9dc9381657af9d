#include "bgraexledplugin.h"

#include "bgraexled.h"

#include <QPixmap>

using namespace LedControl;

TbgraLedExPlugin::TbgraLedExPlugin(QObject *parent)
    : QObject(parent)
{
}

QString TbgraLedExPlugin::name() const
{
    return QStringLiteral("TbgraLedEx");
}

QString TbgraLedExPlugin::group() const
{
    return QStringLiteral("Indicators");
}

QString TbgraLedExPlugin::toolTip() const
{
    return tr("LED indicator");
}

QString TbgraLedExPlugin::whatsThis() const
{
    return tr("A lamp in a chosen colour and shape, lit or unlit, with an optional glow and "
              "highlight.");
}

QString TbgraLedExPlugin::includeFile() const
{
    return QStringLiteral("bgraexled.h");
}

QIcon TbgraLedExPlugin::icon() const
{
    TbgraLedEx led;  // the control's own look: lit, round, lime, glowing
    led.resize(32, 32);
    led.RenderControl();
    return QIcon(QPixmap::fromImage(led.BufferImage()));
}

bool TbgraLedExPlugin::isContainer() const
{
    return false;
}

// ParentColor is switched off for LEDs dropped on a form: left on, the lamp would take the
// form's window colour and a new LED would look grey instead of green.
QString TbgraLedExPlugin::domXml() const
{
    return QStringLiteral(R"(<ui language="c++">
 <widget class="TbgraLedEx" name="led">
  <property name="geometry">
   <rect>
    <x>0</x>
    <y>0</y>
    <width>24</width>
    <height>24</height>
   </rect>
  </property>
  <property name="ParentColor">
   <bool>false</bool>
  </property>
 </widget>
</ui>
)");
}

QWidget *TbgraLedExPlugin::createWidget(QWidget *parent)
{
    // On a form Designer edits, the control itself notices and shows its dashed outline.
    return new TbgraLedEx(parent);
}

bool TbgraLedExPlugin::isInitialized() const
{
    return core_ != nullptr;
}

void TbgraLedExPlugin::initialize(QDesignerFormEditorInterface *core)
{
    if (!core_)
        core_ = core;
}
