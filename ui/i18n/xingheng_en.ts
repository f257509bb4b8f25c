<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_TW">
<context>
    <name>xh::Form1</name>
    <message>
        <source>輸入資料</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>輸入命盤</source>
        <translation>Enter Chart…</translation>
    </message>
    <message>
        <source>儲存命盤</source>
        <translation>Save Chart…</translation>
    </message>
    <message>
        <source>檔案</source>
        <translation>File</translation>
    </message>
    <message>
        <source>開啟命盤</source>
        <translation>Open Chart…</translation>
    </message>
    <message>
        <source>命盤資料庫</source>
        <translation>Chart Library</translation>
    </message>
    <message>
        <source>最近開啟的命盤</source>
        <translation>Recent Charts</translation>
    </message>
    <message>
        <source>列印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>離開本程式</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>展示</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>數律圖</source>
        <translation>Harmonic Chart…</translation>
    </message>
    <message>
        <source>本命盤</source>
        <translation>Natal Chart</translation>
    </message>
    <message>
        <source>合盤</source>
        <translation>Synastry…</translation>
    </message>
    <message>
        <source>合盤 (命盤資料庫)</source>
        <translation>Synastry (Chart Library)…</translation>
    </message>
    <message>
        <source>朔望計算</source>
        <translation>Lunations…</translation>
    </message>
    <message>
        <source>推運</source>
        <translation>Progressions</translation>
    </message>
    <message>
        <source>太陽返照</source>
        <translation>Solar Return…</translation>
    </message>
    <message>
        <source>太陰返照</source>
        <translation>Lunar Return…</translation>
    </message>
    <message>
        <source>流年星法</source>
        <translation>Transits…</translation>
    </message>
    <message>
        <source>次限法</source>
        <translation>Secondary Progressions…</translation>
    </message>
    <message>
        <source>大運法</source>
        <translation>Progressed Lunation Periods</translation>
    </message>
    <message>
        <source>流年時間表</source>
        <translation>Transit Timeline…</translation>
    </message>
    <message>
        <source>說明</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>使用說明</source>
        <translation>Instructions</translation>
    </message>
    <message>
        <source>致謝</source>
        <translation>Acknowledgements</translation>
    </message>
    <message>
        <source>檢視</source>
        <translation>View</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>縮小</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>符合視窗</source>
        <translation>Fit to Window</translation>
    </message>
</context>
<context>
    <name>xh::Language</name>
    <message>
        <source>語言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>無法載入 %1 的翻譯。</source>
        <translation>The translation %1 could not be loaded.</translation>
    </message>
</context>
</TS>
