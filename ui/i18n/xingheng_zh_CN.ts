<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_TW">
<context>
    <name>xh::Form1</name>
    <message>
        <source>輸入資料</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>輸入命盤</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>儲存命盤</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>檔案</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>開啟命盤</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>命盤資料庫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最近開啟的命盤</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>列印</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>離開本程式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>展示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>數律圖</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本命盤</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>合盤</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>合盤 (命盤資料庫)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>朔望計算</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>推運</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>太陽返照</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>太陰返照</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>流年星法</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>次限法</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>大運法</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>流年時間表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>說明</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用說明</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>致謝</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>檢視</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放大</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>縮小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>符合視窗</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>xh::Language</name>
    <message>
        <source>語言</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法載入 %1 的翻譯。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
