<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ChipId</name>
    <message>
        <source>Reading chip info...</source>
        <translation>Chip-Informationen werden gelesen...</translation>
    </message>
    <message>
        <source>Ready.</source>
        <extracomment>Status line: the tool is done and the program waits for the user.</extracomment>
        <translation>Bereit.</translation>
    </message>
</context>
<context>
    <name>EsptoolFailures</name>
    <message>
        <source>esptool exited with code %1</source>
        <translation>esptool wurde mit Code %1 beendet</translation>
    </message>
    <message>
        <source>esptool failed: %1</source>
        <translation>esptool ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>This esptool is older than version 5, which Kestova Utility needs. Install esptool 5 (for example: pipx install esptool) and try again.
</source>
        <translation>Dieses esptool ist älter als Version 5, die Kestova Utility benötigt. Installieren Sie esptool 5 (zum Beispiel: pipx install esptool) und versuchen Sie es erneut.
</translation>
    </message>
    <message>
        <source>esptool was not found; install esptool 5 or place it next to the program</source>
        <translation>esptool wurde nicht gefunden; installieren Sie esptool 5 oder legen Sie es neben das Programm</translation>
    </message>
</context>
<context>
    <name>EsptoolRunner</name>
    <message>
        <source>esptool was stopped by signal %1</source>
        <translation>esptool wurde durch Signal %1 beendet</translation>
    </message>
    <message>
        <source>esptool stopped unexpectedly (code %1)</source>
        <translation>esptool wurde unerwartet beendet (Code %1)</translation>
    </message>
</context>
<context>
    <name>FlashPlan</name>
    <message>
        <source>Acquiring Firmware Files...</source>
        <translation>Firmware-Dateien werden geladen...</translation>
    </message>
    <message>
        <source>Erasing Flash (this may take a while)...</source>
        <translation>Flash-Speicher wird gelöscht (das kann etwas dauern)...</translation>
    </message>
    <message>
        <source>Flashing encrypted firmware...</source>
        <translation>Verschlüsselte Firmware wird geschrieben...</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Operation</name>
    <message>
        <source>Device has been successfully updated.
You may now disconnect it.</source>
        <translation>Das Gerät wurde erfolgreich aktualisiert.
Sie können es jetzt trennen.</translation>
    </message>
    <message>
        <source>Could not create a private folder for the firmware files: %1</source>
        <translation>Für die Firmware-Dateien konnte kein privater Ordner angelegt werden: %1</translation>
    </message>
    <message>
        <source>Using firmware files:</source>
        <translation>Verwendete Firmware-Dateien:</translation>
    </message>
    <message>
        <source>
&gt;&gt;&gt; STEP 1: Full Chip Erase...</source>
        <translation>
&gt;&gt;&gt; SCHRITT 1: Chip wird vollständig gelöscht...</translation>
    </message>
    <message>
        <source>Could not write the blank OTA data: %1</source>
        <translation>Die leeren OTA-Daten konnten nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>
&gt;&gt;&gt; STEP: Flashing encrypted firmware...</source>
        <translation>
&gt;&gt;&gt; SCHRITT: Verschlüsselte Firmware wird geschrieben...</translation>
    </message>
    <message>
        <source>SUCCESS! Operation complete.</source>
        <translation>ERFOLG! Vorgang abgeschlossen.</translation>
    </message>
    <message>
        <source>Downloading release: %1</source>
        <translation>Version wird heruntergeladen: %1</translation>
    </message>
    <message>
        <source>Unknown</source>
        <extracomment>The firmware version, when the release does not give one.</extracomment>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>ERROR: Missing firmware files: %1</source>
        <translation>FEHLER: Fehlende Firmware-Dateien: %1</translation>
    </message>
    <message>
        <source>Missing files: %1</source>
        <translation>Fehlende Dateien: %1</translation>
    </message>
    <message>
        <source>
ERROR: %1</source>
        <translation>
FEHLER: %1</translation>
    </message>
</context>
<context>
    <name>PortClaim</name>
    <message>
        <source>Another program is using %1. Wait until it has finished, then try again.</source>
        <translation>Ein anderes Programm verwendet %1. Warten Sie, bis es fertig ist, und versuchen Sie es dann erneut.</translation>
    </message>
</context>
<context>
    <name>PortList</name>
    <message>
        <source>Unknown Device</source>
        <translation>Unbekanntes Gerät</translation>
    </message>
    <message>
        <source>No USB serial devices found</source>
        <translation>Keine seriellen USB-Geräte</translation>
    </message>
    <message>
        <source>No serial devices found</source>
        <translation>Keine seriellen Geräte</translation>
    </message>
</context>
<context>
    <name>RecoveryToolApp</name>
    <message>
        <source>RECOVER DEVICE
(Erase All + Flash)</source>
        <extracomment>Two lines on a wide button; &quot;Flash&quot; is the verb for writing the firmware.</extracomment>
        <translation>GERÄT WIEDERHERSTELLEN
(Alles löschen + flashen)</translation>
    </message>
    <message>
        <source>FLASH FIRMWARE
(Update Only)</source>
        <translation>FIRMWARE FLASHEN
(Nur aktualisieren)</translation>
    </message>
    <message>
        <source>Reboot Failed</source>
        <translation>Neustart fehlgeschlagen</translation>
    </message>
    <message>
        <source>Device rebooted.</source>
        <translation>Gerät neu gestartet.</translation>
    </message>
    <message>
        <source>Chip Info</source>
        <translation>Chip-Informationen</translation>
    </message>
    <message>
        <source>recover</source>
        <comment>operation name</comment>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>flash</source>
        <comment>operation name</comment>
        <translation>Flashen</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>Verbindungsfehler</translation>
    </message>
    <message>
        <source>Please select a valid COM port.</source>
        <translation>Bitte wählen Sie einen gültigen COM-Port aus.</translation>
    </message>
    <message>
        <source>Config Error</source>
        <translation>Konfigurationsfehler</translation>
    </message>
    <message>
        <source>No firmware release information found. Please check internet connection and try again.</source>
        <translation>Keine Angaben zu Firmware-Versionen gefunden. Bitte prüfen Sie die Internetverbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Unknown</source>
        <extracomment>The firmware version, when the release does not give one.</extracomment>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>RECOVERING...</source>
        <extracomment>The pressed action button while its operation runs.</extracomment>
        <translation>WIRD WIEDERHERGESTELLT...</translation>
    </message>
    <message>
        <source>FLASHING...</source>
        <translation>WIRD GEFLASHT...</translation>
    </message>
    <message>
        <source>Starting %1 operation on %2...
</source>
        <extracomment>%1 is the operation&apos;s name (&quot;recover&quot; or &quot;flash&quot;), %2 the port.</extracomment>
        <translation>Vorgang „%1“ wird auf %2 gestartet...
</translation>
    </message>
    <message>
        <source>Target Version: %1
</source>
        <translation>Zielversion: %1
</translation>
    </message>
    <message>
        <source>Initializing...</source>
        <translation>Wird gestartet...</translation>
    </message>
    <message>
        <source>Operation Complete</source>
        <extracomment>Status line at the end of an operation.</extracomment>
        <translation>Vorgang abgeschlossen</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Success</source>
        <extracomment>Title of the message at the end of an operation.</extracomment>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>Error</source>
        <extracomment>Title of the message at the end of an operation.</extracomment>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Kestova Utility</source>
        <translation>Kestova Utility</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Werkzeuge</translation>
    </message>
    <message>
        <source>Reboot Device</source>
        <translation>Gerät neu starten</translation>
    </message>
    <message>
        <source>Read Chip ID</source>
        <translation>Chip-ID lesen</translation>
    </message>
    <message>
        <source>Clear Screen</source>
        <extracomment>Tools menu: asks the board to clear its own display.</extracomment>
        <translation>Anzeige löschen</translation>
    </message>
    <message>
        <source>System Repair &amp; Firmware Restoration Utility</source>
        <translation>Systemreparatur und Firmware-Wiederherstellung</translation>
    </message>
    <message>
        <source>Firmware:</source>
        <extracomment>Before the menu of firmware versions to install.</extracomment>
        <translation>Firmware:</translation>
    </message>
    <message>
        <source>↻ Refresh</source>
        <extracomment>Small button (80 px) that fetches the list of firmware versions again.</extracomment>
        <translation>↻ Abrufen</translation>
    </message>
    <message>
        <source>Device Port:</source>
        <extracomment>Before the menu of serial ports the board may be on.</extracomment>
        <translation>Geräteport:</translation>
    </message>
    <message>
        <source>Refresh Ports</source>
        <extracomment>Button (100 px) that lists the serial ports again.</extracomment>
        <translation>Ports suchen</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>Log zeigen</translation>
    </message>
    <message>
        <source>Progress</source>
        <extracomment>Screen readers&apos; name for the progress bar.</extracomment>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Log</source>
        <extracomment>Screen readers&apos; name for the panel of log lines (a noun).</extracomment>
        <translation>Log</translation>
    </message>
    <message>
        <source>Ready. Connect device via USB.
</source>
        <translation>Bereit. Schließen Sie das Gerät über USB an.
</translation>
    </message>
    <message>
        <source>Hide Log</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Checking for updates...</source>
        <translation>Suche nach Updates...</translation>
    </message>
    <message>
        <source>Offline — no versions found</source>
        <translation>Offline – keine Versionen</translation>
    </message>
    <message>
        <source>Could not fetch firmware versions.</source>
        <translation>Firmware-Versionen konnten nicht abgerufen werden.</translation>
    </message>
    <message>
        <source>Ready to flash %1</source>
        <translation>Bereit zum Flashen von %1</translation>
    </message>
    <message>
        <source>Selected %1</source>
        <translation>%1 ausgewählt</translation>
    </message>
</context>
<context>
    <name>ReleaseManager</name>
    <message>
        <source>Connection Failed: Please check your internet connection.</source>
        <translation>Verbindung fehlgeschlagen: Bitte prüfen Sie Ihre Internetverbindung.</translation>
    </message>
    <message>
        <source>Connection Timed Out: Server is unreachable.</source>
        <translation>Zeitüberschreitung der Verbindung: Der Server ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>Access Denied: Security token invalid or expired.</source>
        <translation>Zugriff verweigert: Sicherheitstoken ungültig oder abgelaufen.</translation>
    </message>
    <message>
        <source>Remote file not found or missing</source>
        <translation>Datei auf dem Server fehlt oder wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Download failed (HTTP %1)</source>
        <translation>Download fehlgeschlagen (HTTP %1)</translation>
    </message>
    <message>
        <source>Connection lost: received %1 of %2 bytes.</source>
        <translation>Verbindung unterbrochen: %1 von %2 Bytes empfangen.</translation>
    </message>
    <message>
        <source>Access Denied</source>
        <extracomment>Not shown: a word that the translation of &quot;Access Denied: Security token...&quot; contains.</extracomment>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>Remote file</source>
        <extracomment>Not shown: a word that the translation of &quot;Remote file not found...&quot; contains.</extracomment>
        <translation>Datei auf dem Server</translation>
    </message>
    <message>
        <source>Connection</source>
        <extracomment>Not shown: a word that every translated &quot;Connection ...&quot; message contains, as Qt&apos;s own translated connection errors do.</extracomment>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>Error downloading: the server sent no response.</source>
        <translation>Fehler beim Herunterladen: Der Server hat nicht geantwortet.</translation>
    </message>
    <message>
        <source>Error downloading (HTTP %1)</source>
        <translation>Fehler beim Herunterladen (HTTP %1)</translation>
    </message>
    <message>
        <source>Error fetching versions: SUPABASE_URL is not set</source>
        <translation>Fehler beim Abrufen der Versionen: SUPABASE_URL ist nicht gesetzt</translation>
    </message>
    <message>
        <source>Error fetching versions: %1 - %2</source>
        <translation>Fehler beim Abrufen der Versionen: %1 - %2</translation>
    </message>
    <message>
        <source>Error fetching versions: %1</source>
        <translation>Fehler beim Abrufen der Versionen: %1</translation>
    </message>
    <message>
        <source>Invalid release info: missing path</source>
        <translation>Ungültige Versionsangaben: Pfad fehlt</translation>
    </message>
    <message>
        <source>Downloading secure asset (%1)...</source>
        <translation>Geschützte Datei wird heruntergeladen (%1)...</translation>
    </message>
</context>
<context>
    <name>Theme</name>
    <message>
        <source>Could not use the theme file %1 (%2); using the built-in &quot;blue&quot; theme.</source>
        <translation>Die Theme-Datei %1 ließ sich nicht verwenden (%2); das eingebaute Theme „blue“ wird verwendet.</translation>
    </message>
    <message>
        <source>not a JSON object</source>
        <translation>kein JSON-Objekt</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an object</source>
        <translation>„%1“ ist kein Objekt</translation>
    </message>
    <message>
        <source>%1.%2 is not a colour or a [light, dark] pair</source>
        <translation>%1.%2 ist weder eine Farbe noch ein Paar [hell, dunkel]</translation>
    </message>
</context>
</TS>
