#pragma once

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

// Offers TbgraLedEx to Qt Designer (widget box group "Indicators") and to QUiLoader.
//
// Inside Designer, which initializes the plugin with its form editor, LEDs on the edited form are
// in design mode and show their bounds as a dashed outline; Designer's previews show them as
// they will run. QUiLoader never initializes plugins, so forms loaded at run time get ordinary
// LEDs.
class TbgraLedExPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QDesignerCustomWidgetInterface_iid)
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit TbgraLedExPlugin(QObject *parent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QString domXml() const override;

    QWidget *createWidget(QWidget *parent) override;

    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface *core) override;

private:
    QDesignerFormEditorInterface *core_ = nullptr;
};
