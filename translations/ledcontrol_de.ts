<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>LampWords</name>
    <message>
        <source>black</source>
        <comment>colour of the lamp in &quot;%1 round lamp&quot;</comment>
        <translation>schwarze</translation>
    </message>
    <message>
        <source>white</source>
        <comment>colour of the lamp in &quot;%1 round lamp&quot;</comment>
        <translation>weiße</translation>
    </message>
    <message>
        <source>grey</source>
        <comment>colour of the lamp in &quot;%1 round lamp&quot;</comment>
        <translation>graue</translation>
    </message>
    <message>
        <source>pink</source>
        <comment>colour of the lamp in &quot;%1 round lamp&quot;</comment>
        <translation>rosafarbene</translation>
    </message>
    <message>
        <source>red</source>
        <comment>colour of the lamp in &quot;%1 round lamp&quot;</comment>
        <translation>rote</translation>
    </message>
    <message>
        <source>brown</source>
        <comment>colour of the lamp in &quot;%1 round lamp&quot;</comment>
        <translation>braune</translation>
    </message>
    <message>
        <source>orange</source>
        <comment>colour of the lamp in &quot;%1 round lamp&quot;</comment>
        <translation>orangefarbene</translation>
    </message>
    <message>
        <source>yellow</source>
        <comment>colour of the lamp in &quot;%1 round lamp&quot;</comment>
        <translation>gelbe</translation>
    </message>
    <message>
        <source>green</source>
        <comment>colour of the lamp in &quot;%1 round lamp&quot;</comment>
        <translation>grüne</translation>
    </message>
    <message>
        <source>cyan</source>
        <comment>colour of the lamp in &quot;%1 round lamp&quot;</comment>
        <translation>cyanfarbene</translation>
    </message>
    <message>
        <source>blue</source>
        <comment>colour of the lamp in &quot;%1 round lamp&quot;</comment>
        <translation>blaue</translation>
    </message>
    <message>
        <source>purple</source>
        <comment>colour of the lamp in &quot;%1 round lamp&quot;</comment>
        <translation>violette</translation>
    </message>
    <message>
        <source>%1 square lamp, blinking</source>
        <extracomment>What a screen reader says of an LED drawn as a square lamp whose light blinks; %1 is the lamp&apos;s colour word (&quot;red&quot;).</extracomment>
        <translation>%1 quadratische Lampe, blinkend</translation>
    </message>
    <message>
        <source>%1 square lamp</source>
        <extracomment>What a screen reader says of an LED drawn as a square lamp; %1 is the lamp&apos;s colour word (&quot;red&quot;).</extracomment>
        <translation>%1 quadratische Lampe</translation>
    </message>
    <message>
        <source>%1 round lamp, blinking</source>
        <extracomment>What a screen reader says of an LED drawn as a round lamp whose light blinks; %1 is the lamp&apos;s colour word (&quot;red&quot;).</extracomment>
        <translation>%1 runde Lampe, blinkend</translation>
    </message>
    <message>
        <source>%1 round lamp</source>
        <extracomment>What a screen reader says of an LED drawn as a round lamp; %1 is the lamp&apos;s colour word (&quot;red&quot;).</extracomment>
        <translation>%1 runde Lampe</translation>
    </message>
</context>
<context>
    <name>LedControl</name>
    <message>
        <source>LED</source>
        <extracomment>What a screen reader calls an LED the application gave no name.</extracomment>
        <translation>LED-Anzeige</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>An LED entering a state the application announces: &quot;Pump: Fault&quot;.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>A state&apos;s name, then the lamp in words: &quot;Fault, red round lamp, blinking&quot;.</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Unknown</source>
        <extracomment>The name of a state the application&apos;s map lacks, as a screen reader says it.</extracomment>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Fault</source>
        <translation>Störung</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>In Betrieb</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>lit</source>
        <extracomment>What a screen reader says of a lit lamp in a table cell, whose state has no name.</extracomment>
        <translation>an</translation>
    </message>
    <message>
        <source>unlit</source>
        <extracomment>What a screen reader says of an unlit lamp in a table cell, whose state has no name.</extracomment>
        <translation>aus</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <extracomment>Between two rows&apos; announcements said together: &quot;Pump 1: Fault; Compressor: Fault&quot;.</extracomment>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>all normal</source>
        <extracomment>A lamp column&apos;s header when no row needs attention: &quot;Status: all normal&quot;.</extracomment>
        <translation>alles normal</translation>
    </message>
    <message numerus="yes">
        <source>%n %1</source>
        <extracomment>How many rows of a lamp column are in one state: &quot;2 Fault&quot;. %1 is the state&apos;s name.</extracomment>
        <translation>
            <numerusform>%n %1</numerusform>
            <numerusform>%n %1</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <extracomment>Between the counts in a lamp column&apos;s header: &quot;1 Fault, 2 Warning&quot;.</extracomment>
        <translation>, </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>header</comment>
        <extracomment>A lamp column&apos;s header as a screen reader reads it: &quot;Status: 1 Fault, 1 Warning&quot;.</extracomment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>TbgraLedExPlugin</name>
    <message>
        <source>LED indicator</source>
        <translation>LED-Anzeige</translation>
    </message>
    <message>
        <source>A lamp in a chosen colour and shape, lit or unlit, with an optional glow and highlight.</source>
        <translation>Eine Lampe in wählbarer Farbe und Form, an oder aus, wahlweise mit Leuchten und Glanzlicht.</translation>
    </message>
</context>
</TS>
