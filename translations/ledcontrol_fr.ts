<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>LampWords</name>
    <message>
        <source>black</source>
        <comment>colour of the lamp in &quot;%1 round lamp&quot;</comment>
        <translation>noire</translation>
    </message>
    <message>
        <source>white</source>
        <comment>colour of the lamp in &quot;%1 round lamp&quot;</comment>
        <translation>blanche</translation>
    </message>
    <message>
        <source>grey</source>
        <comment>colour of the lamp in &quot;%1 round lamp&quot;</comment>
        <translation>grise</translation>
    </message>
    <message>
        <source>pink</source>
        <comment>colour of the lamp in &quot;%1 round lamp&quot;</comment>
        <translation>rose</translation>
    </message>
    <message>
        <source>red</source>
        <comment>colour of the lamp in &quot;%1 round lamp&quot;</comment>
        <translation>rouge</translation>
    </message>
    <message>
        <source>brown</source>
        <comment>colour of the lamp in &quot;%1 round lamp&quot;</comment>
        <translation>marron</translation>
    </message>
    <message>
        <source>orange</source>
        <comment>colour of the lamp in &quot;%1 round lamp&quot;</comment>
        <translation>orange</translation>
    </message>
    <message>
        <source>yellow</source>
        <comment>colour of the lamp in &quot;%1 round lamp&quot;</comment>
        <translation>jaune</translation>
    </message>
    <message>
        <source>green</source>
        <comment>colour of the lamp in &quot;%1 round lamp&quot;</comment>
        <translation>verte</translation>
    </message>
    <message>
        <source>cyan</source>
        <comment>colour of the lamp in &quot;%1 round lamp&quot;</comment>
        <translation>cyan</translation>
    </message>
    <message>
        <source>blue</source>
        <comment>colour of the lamp in &quot;%1 round lamp&quot;</comment>
        <translation>bleue</translation>
    </message>
    <message>
        <source>purple</source>
        <comment>colour of the lamp in &quot;%1 round lamp&quot;</comment>
        <translation>violette</translation>
    </message>
    <message>
        <source>%1 square lamp, blinking</source>
        <extracomment>What a screen reader says of an LED drawn as a square lamp whose light blinks; %1 is the lamp&apos;s colour word (&quot;red&quot;).</extracomment>
        <translation>lampe carrée %1, clignotante</translation>
    </message>
    <message>
        <source>%1 square lamp</source>
        <extracomment>What a screen reader says of an LED drawn as a square lamp; %1 is the lamp&apos;s colour word (&quot;red&quot;).</extracomment>
        <translation>lampe carrée %1</translation>
    </message>
    <message>
        <source>%1 round lamp, blinking</source>
        <extracomment>What a screen reader says of an LED drawn as a round lamp whose light blinks; %1 is the lamp&apos;s colour word (&quot;red&quot;).</extracomment>
        <translation>lampe ronde %1, clignotante</translation>
    </message>
    <message>
        <source>%1 round lamp</source>
        <extracomment>What a screen reader says of an LED drawn as a round lamp; %1 is the lamp&apos;s colour word (&quot;red&quot;).</extracomment>
        <translation>lampe ronde %1</translation>
    </message>
</context>
<context>
    <name>LedControl</name>
    <message>
        <source>LED</source>
        <extracomment>What a screen reader calls an LED the application gave no name.</extracomment>
        <translation>voyant</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>An LED entering a state the application announces: &quot;Pump: Fault&quot;.</extracomment>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>A state&apos;s name, then the lamp in words: &quot;Fault, red round lamp, blinking&quot;.</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Unknown</source>
        <extracomment>The name of a state the application&apos;s map lacks, as a screen reader says it.</extracomment>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>Fault</source>
        <translation>Défaut</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Éteint</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>En marche</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>lit</source>
        <extracomment>What a screen reader says of a lit lamp in a table cell, whose state has no name.</extracomment>
        <translation>allumé</translation>
    </message>
    <message>
        <source>unlit</source>
        <extracomment>What a screen reader says of an unlit lamp in a table cell, whose state has no name.</extracomment>
        <translation>éteint</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <extracomment>Between two rows&apos; announcements said together: &quot;Pump 1: Fault; Compressor: Fault&quot;.</extracomment>
        <translation>%1 ; %2</translation>
    </message>
    <message>
        <source>all normal</source>
        <extracomment>A lamp column&apos;s header when no row needs attention: &quot;Status: all normal&quot;.</extracomment>
        <translation>tout est normal</translation>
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
        <translation>%1 : %2</translation>
    </message>
</context>
<context>
    <name>TbgraLedExPlugin</name>
    <message>
        <source>LED indicator</source>
        <translation>Voyant LED</translation>
    </message>
    <message>
        <source>A lamp in a chosen colour and shape, lit or unlit, with an optional glow and highlight.</source>
        <translation>Une lampe de la couleur et de la forme choisies, allumée ou éteinte, avec halo et reflet facultatifs.</translation>
    </message>
</context>
</TS>
