// Every property and signal of Led, as a QML user writes them.
import QtQuick
import LedControl

Item {
    width: 200
    height: 100

    Led {
        objectName: "led"
        property int changes: 0
        property int clicks: 0
        x: 10
        y: 10
        width: 88
        height: 12
        active: false
        ledType: Led.Square
        bright: false
        reflection: false
        color: "aqua"
        blinkInterval: 500
        unlitBrightness: 40
        readableUnlit: true
        Accessible.name: "Power"
        onActiveChanged: changes++
        onLedTypeChanged: changes++
        onBrightChanged: changes++
        onReflectionChanged: changes++
        onColorChanged: changes++
        onBlinkIntervalChanged: changes++
        onUnlitBrightnessChanged: changes++
        onReadableUnlitChanged: changes++
        onClicked: clicks++
    }
}
