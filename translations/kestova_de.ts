<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>BoardCommands</name>
    <message>
        <source>Reboot failed: %1
</source>
        <translation>Neustart fehlgeschlagen: %1
</translation>
    </message>
    <message>
        <source>Device rebooted.
</source>
        <translation>Gerät neu gestartet.
</translation>
    </message>
</context>
<context>
    <name>BoardConsole</name>
    <message>
        <source>Board Console - %1</source>
        <extracomment>The board console&apos;s window title; %1 is the port.</extracomment>
        <translation>Platinen-Konsole - %1</translation>
    </message>
    <message>
        <source>Board output</source>
        <extracomment>Screen readers&apos; name for the board console&apos;s output (a noun).</extracomment>
        <translation>Ausgabe der Platine</translation>
    </message>
    <message>
        <source>&amp;Command:</source>
        <translation>&amp;Befehl:</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <source>Enter sends it to the board; Up and Down walk the history</source>
        <translation>Enter sendet ihn an die Platine; Auf und Ab blättern im Verlauf</translation>
    </message>
    <message>
        <source>&amp;Restart Board</source>
        <translation>Platine &amp;neu starten</translation>
    </message>
    <message>
        <source>Restart Board</source>
        <translation>Platine neu starten</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Leeren</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Speichern...</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Speichern...</translation>
    </message>
    <message>
        <source>Port closed: %1. It opens again afterwards.</source>
        <extracomment>A line in the board console; %1 says what the program does with the port.</extracomment>
        <translation>Port geschlossen: %1. Er wird danach wieder geöffnet.</translation>
    </message>
    <message>
        <source>Closed for the program</source>
        <translation>Für das Programm geschlossen</translation>
    </message>
    <message>
        <source>Connected to %1.</source>
        <extracomment>A line in the board console; %1 is the port.</extracomment>
        <translation>Verbunden mit %1.</translation>
    </message>
    <message>
        <source>Connected</source>
        <extracomment>The board console&apos;s state: the port is open.</extracomment>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>The port %1 is gone (%2). Waiting for the board to come back...</source>
        <extracomment>A line in the board console; %1 is the port, %2 the system&apos;s reason.</extracomment>
        <translation>Der Port %1 ist weg (%2). Warte, bis die Platine zurückkommt...</translation>
    </message>
    <message>
        <source>Waiting for the board</source>
        <translation>Warte auf die Platine</translation>
    </message>
    <message>
        <source>Save Failed</source>
        <translation>Speichern fehlgeschlagen</translation>
    </message>
    <message>
        <source>The console could not be saved to %1: %2. Choose another place and try again.</source>
        <translation>Die Konsole konnte nicht in %1 gespeichert werden: %2. Wählen Sie einen anderen Ort und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The board was not restarted: its port is not open.</source>
        <translation>Die Platine wurde nicht neu gestartet: Ihr Port ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>The board&apos;s start-up after the write:</source>
        <extracomment>A line in the board console, above what the board said as it started.</extracomment>
        <translation>Der Start der Platine nach dem Schreiben:</translation>
    </message>
    <message>
        <source>Not sent, as the board&apos;s port is not open: %1</source>
        <extracomment>A line in the board console; %1 is the command typed.</extracomment>
        <translation>Nicht gesendet, da der Port der Platine nicht geöffnet ist: %1</translation>
    </message>
</context>
<context>
    <name>BoardInfo</name>
    <message>
        <source>The board started %1.</source>
        <extracomment>%1 is the version the board named.</extracomment>
        <translation>Die Platine hat %1 gestartet.</translation>
    </message>
    <message>
        <source>The board does not start.</source>
        <translation>Die Platine startet nicht.</translation>
    </message>
    <message>
        <source>Could not listen to the board: %1</source>
        <extracomment>%1 is the system&apos;s reason.</extracomment>
        <translation>Die Platine konnte nicht abgehört werden: %1</translation>
    </message>
    <message>
        <source>Nothing was heard from the board as it restarted. Firmware that keeps its console elsewhere is normal; otherwise check that this port is the board&apos;s.</source>
        <translation>Beim Neustart war von der Platine nichts zu hören. Bei Firmware, die ihre Konsole anderswo hat, ist das normal; sonst prüfen Sie, ob dieser Anschluss der der Platine ist.</translation>
    </message>
    <message>
        <source>The board&apos;s start-up named no version. Firmware that keeps its console elsewhere is normal.</source>
        <translation>Der Start der Platine nannte keine Version. Bei Firmware, die ihre Konsole anderswo hat, ist das normal.</translation>
    </message>
    <message>
        <source>Version</source>
        <extracomment>Board Info: the firmware version the board runs.</extracomment>
        <translation>Version</translation>
    </message>
    <message>
        <source>Project</source>
        <extracomment>Board Info: the firmware&apos;s project name as the board prints it.</extracomment>
        <translation>Projekt</translation>
    </message>
    <message>
        <source>ESP-IDF</source>
        <translation>ESP-IDF</translation>
    </message>
    <message>
        <source>Compiled</source>
        <extracomment>Board Info: when the running firmware was built.</extracomment>
        <translation>Erstellt</translation>
    </message>
    <message>
        <source>Reset reason</source>
        <extracomment>Board Info: why the chip last restarted, as its ROM names it.</extracomment>
        <translation>Neustartgrund</translation>
    </message>
    <message>
        <source>This board runs the newest release, %1.</source>
        <extracomment>%1 is a version, such as 1.5.0.</extracomment>
        <translation>Diese Platine hat die neueste Version, %1.</translation>
    </message>
    <message>
        <source>This board runs %1. %2 is newer.</source>
        <extracomment>%1 is the version the board runs, %2 a release&apos;s label such as &quot;v1.5.0 (beta)&quot;.</extracomment>
        <translation>Diese Platine hat %1. %2 ist neuer.</translation>
    </message>
    <message>
        <source>This board runs %1, a version that is not in the catalogue.</source>
        <extracomment>%1 is the version the board runs.</extracomment>
        <translation>Diese Platine hat %1, eine Version, die nicht im Katalog steht.</translation>
    </message>
    <message>
        <source>%1 is newer.</source>
        <extracomment>After &quot;This board runs ..., a version that is not in the catalogue.&quot;; %1 is a release&apos;s label.</extracomment>
        <translation>%1 ist neuer.</translation>
    </message>
    <message>
        <source>This board runs %1. The firmware releases could not be loaded to compare it with them.</source>
        <extracomment>%1 is the version the board runs.</extracomment>
        <translation>Diese Platine hat %1. Die Firmware-Versionen konnten nicht geladen werden, um sie damit zu vergleichen.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A fact in Board Info: %1 is its label, %2 its value.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Board on %1 runs %2.</source>
        <extracomment>Status line; %1 is the port, %2 the version the board runs.</extracomment>
        <translation>Platine an %1 hat %2.</translation>
    </message>
    <message>
        <source>Board on %1 does not start.</source>
        <extracomment>Status line; %1 is the port.</extracomment>
        <translation>Platine an %1 startet nicht.</translation>
    </message>
    <message>
        <source>Board on %1 waits in its download mode.</source>
        <extracomment>Status line; %1 is the port.</extracomment>
        <translation>Platine an %1 wartet im Download-Modus.</translation>
    </message>
    <message>
        <source>Board on %1 named no version.</source>
        <extracomment>Status line; %1 is the port.</extracomment>
        <translation>Platine an %1 nannte keine Version.</translation>
    </message>
    <message>
        <source>Reading the board&apos;s start-up...</source>
        <translation>Start der Platine wird gelesen...</translation>
    </message>
    <message>
        <source>Ready.</source>
        <extracomment>Status line: the reading is done and the program waits for the user.</extracomment>
        <translation>Bereit.</translation>
    </message>
</context>
<context>
    <name>BoardLogs</name>
    <message>
        <source>Could not make the log folder %1; choose a folder you may write to.</source>
        <translation>Der Log-Ordner %1 konnte nicht angelegt werden; wählen Sie einen Ordner, in den Sie schreiben dürfen.</translation>
    </message>
    <message>
        <source>Could not write the log file %1: %2</source>
        <translation>Die Log-Datei %1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
</context>
<context>
    <name>BoardRecord</name>
    <message>
        <source>Could not write the record file %1: %2. Choose a file you may write to, on a disk with room.</source>
        <extracomment>%1 is the record file, %2 the system&apos;s reason.</extracomment>
        <translation>Die Protokolldatei %1 konnte nicht geschrieben werden: %2. Wählen Sie eine Datei, in die Sie schreiben dürfen, auf einem Datenträger mit freiem Platz.</translation>
    </message>
    <message>
        <source>Could not save the record file %1 to the disk. Check that the disk is still there and not full.</source>
        <extracomment>%1 is the record file.</extracomment>
        <translation>Die Protokolldatei %1 konnte nicht auf dem Datenträger gesichert werden. Prüfen Sie, ob der Datenträger noch da und nicht voll ist.</translation>
    </message>
</context>
<context>
    <name>CatalogueSignature</name>
    <message>
        <source>it was made with the key %1, which is not among the keys in RELEASE_PUBLIC_KEY</source>
        <translation>sie wurde mit dem Schlüssel %1 erstellt, der nicht unter den Schlüsseln in RELEASE_PUBLIC_KEY ist</translation>
    </message>
    <message>
        <source>it does not match the catalogue&apos;s contents</source>
        <translation>sie passt nicht zum Inhalt des Katalogs</translation>
    </message>
    <message>
        <source>its trusted comment is not the one that was signed</source>
        <translation>ihr vertrauenswürdiger Kommentar ist nicht der, der signiert wurde</translation>
    </message>
    <message>
        <source>its trusted comment does not say which file was signed and when (the maker must sign with minisign&apos;s own trusted comment)</source>
        <translation>ihr vertrauenswürdiger Kommentar sagt nicht, welche Datei wann signiert wurde (der Hersteller muss mit dem eigenen vertrauenswürdigen Kommentar von minisign signieren)</translation>
    </message>
    <message>
        <source>it was made for the file &quot;%1&quot;, not for &quot;%2&quot;</source>
        <extracomment>%1 is the file the signature was made for, %2 the catalogue&apos;s name.</extracomment>
        <translation>sie wurde für die Datei „%1“ erstellt, nicht für „%2“</translation>
    </message>
    <message>
        <source>it was made on %1, before %2, the earliest this program accepts: it may be an old catalogue served again</source>
        <extracomment>%1 is the day the signature was made, %2 the earliest day this program takes.</extracomment>
        <translation>sie wurde am %1 erstellt, vor dem %2, dem frühesten Tag, den dieses Programm annimmt: es kann ein alter, erneut ausgelieferter Katalog sein</translation>
    </message>
    <message>
        <source>Note: the releases were not checked. No maker&apos;s key is set (RELEASE_PUBLIC_KEY), so this release is written as the store serves it.</source>
        <translation>Hinweis: Die Versionen wurden nicht geprüft. Es ist kein Schlüssel des Herstellers gesetzt (RELEASE_PUBLIC_KEY), daher wird diese Version so geschrieben, wie der Speicher sie liefert.</translation>
    </message>
</context>
<context>
    <name>CheckCommand</name>
    <message>
        <source>not set</source>
        <translation>nicht gesetzt</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>set, %1 characters, fingerprint %2</source>
        <extracomment>A secret setting, never shown: %1 is its length, %2 a short fingerprint of it.</extracomment>
        <translation>gesetzt, %1 Zeichen, Fingerabdruck %2</translation>
    </message>
    <message>
        <source>from the environment</source>
        <extracomment>Where a setting came from: the process environment.</extracomment>
        <translation>aus der Umgebung</translation>
    </message>
    <message>
        <source>from .env</source>
        <extracomment>Where a setting came from: the settings file.</extracomment>
        <translation>aus .env</translation>
    </message>
    <message>
        <source>the default</source>
        <extracomment>Where a setting came from: the program&apos;s own default.</extracomment>
        <translation>Standardwert</translation>
    </message>
    <message>
        <source>verified with the maker&apos;s key</source>
        <translation>mit dem Schlüssel des Herstellers geprüft</translation>
    </message>
    <message>
        <source>refused: the catalogue does not carry the maker&apos;s signature</source>
        <translation>abgelehnt: Der Katalog trägt nicht die Signatur des Herstellers</translation>
    </message>
    <message>
        <source>not checked: the catalogue could not be fetched</source>
        <translation>nicht geprüft: Der Katalog konnte nicht abgerufen werden</translation>
    </message>
    <message>
        <source>not checked: RELEASE_PUBLIC_KEY is not set</source>
        <translation>nicht geprüft: RELEASE_PUBLIC_KEY ist nicht gesetzt</translation>
    </message>
    <message>
        <source>Could not verify that the firmware releases are the maker&apos;s (RELEASE_PUBLIC_KEY), so none are offered. Tell the maker.</source>
        <translation>Es konnte nicht bestätigt werden, dass die Firmware-Versionen vom Hersteller stammen (RELEASE_PUBLIC_KEY), daher wird keine angeboten. Informieren Sie den Hersteller.</translation>
    </message>
    <message>
        <source>No kestova one board is plugged in. Plug it in with a cable that carries data, straight into the computer.</source>
        <translation>Es ist kein kestova one angeschlossen. Schließen Sie es mit einem Datenkabel direkt am Computer an.</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Base directory</source>
        <translation>Basisverzeichnis</translation>
    </message>
    <message>
        <source>read</source>
        <translation>gelesen</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>fehlt</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <extracomment>%1 is the system&apos;s reason.</extracomment>
        <translation>nicht lesbar: %1</translation>
    </message>
    <message>
        <source>Settings file</source>
        <translation>Einstellungsdatei</translation>
    </message>
    <message>
        <source>a link to %1</source>
        <translation>ein Verweis auf %1</translation>
    </message>
    <message>
        <source>version %1</source>
        <extracomment>%1 is esptool&apos;s version.</extracomment>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>version unknown</source>
        <translation>Version unbekannt</translation>
    </message>
    <message>
        <source>bundled with the program</source>
        <translation>mit dem Programm geliefert</translation>
    </message>
    <message>
        <source>not bundled</source>
        <translation>nicht mitgeliefert</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>nicht gefunden</translation>
    </message>
    <message>
        <source>the catalogue was refused</source>
        <translation>der Katalog wurde abgelehnt</translation>
    </message>
    <message>
        <source>%1 releases offered, the default %2</source>
        <extracomment>%1 is how many releases the catalogue offers, %2 the one chosen by default.</extracomment>
        <translation>%1 Versionen angeboten, Standard %2</translation>
    </message>
    <message>
        <source>Store</source>
        <translation>Speicher</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Signatur</translation>
    </message>
    <message>
        <source>Ports</source>
        <translation>Ports</translation>
    </message>
    <message>
        <source>the board</source>
        <translation>das Board</translation>
    </message>
    <message>
        <source>this user may open it</source>
        <translation>dieser Benutzer darf ihn öffnen</translation>
    </message>
    <message>
        <source>this user may not open it</source>
        <translation>dieser Benutzer darf ihn nicht öffnen</translation>
    </message>
    <message>
        <source>Access rule</source>
        <translation>Zugriffsregel</translation>
    </message>
    <message>
        <source>installed: %1</source>
        <translation>installiert: %1</translation>
    </message>
    <message>
        <source>not installed</source>
        <translation>nicht installiert</translation>
    </message>
    <message>
        <source>A flash could go ahead.</source>
        <translation>Ein Flash-Vorgang könnte stattfinden.</translation>
    </message>
    <message>
        <source>A flash could not go ahead:</source>
        <translation>Ein Flash-Vorgang könnte nicht stattfinden:</translation>
    </message>
    <message>
        <source>not asked: %1</source>
        <extracomment>%1 is why: a setting is missing, or the settings file cannot be read.</extracomment>
        <translation>nicht gefragt: %1</translation>
    </message>
    <message>
        <source>the catalogue could not be fetched: %1</source>
        <extracomment>%1 is what the store or the network answered, and who can put it right.</extracomment>
        <translation>der Katalog konnte nicht abgerufen werden: %1</translation>
    </message>
</context>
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
    <name>CommandLine</name>
    <message>
        <source>List the serial ports as the window does, boards first.</source>
        <translation>Listet die seriellen Ports wie das Fenster auf, Boards zuerst.</translation>
    </message>
    <message>
        <source>List the firmware releases; the default one is marked.</source>
        <translation>Listet die Firmware-Versionen auf; die voreingestellte ist markiert.</translation>
    </message>
    <message>
        <source>Write a release over what the boards hold, on all boards at once.</source>
        <translation>Schreibt eine Version über den Inhalt der Boards, auf allen Boards gleichzeitig.</translation>
    </message>
    <message>
        <source>Erase the boards&apos; flash, then write a release, on all boards at once.</source>
        <translation>Löscht den Flash-Speicher der Boards und schreibt dann eine Version, auf allen Boards gleichzeitig.</translation>
    </message>
    <message>
        <source>Show what the flashing tool reads from the chip on one port.</source>
        <translation>Zeigt, was das Flash-Werkzeug vom Chip an einem Port liest.</translation>
    </message>
    <message>
        <source>Restart the board on one port through its control lines.</source>
        <translation>Startet das Board an einem Port über seine Steuerleitungen neu.</translation>
    </message>
    <message>
        <source>%1: %2
Run &quot;%3 --help&quot; for how to use it.
</source>
        <extracomment>%1 is the program, %2 what is wrong, %3 the command to run for help.</extracomment>
        <translation>%1: %2
Führen Sie „%3 --help“ aus, um die Bedienung zu sehen.
</translation>
    </message>
    <message>
        <source>Usage: %1 COMMAND [options]
Restores or updates the firmware of kestova one boards without a window, on several boards at once.

Commands:
</source>
        <extracomment>The program&apos;s help; keep COMMAND and [options] as they are, as the line breaks.</extracomment>
        <translation>Aufruf: %1 COMMAND [options]
Stellt die Firmware von kestova-one-Boards ohne Fenster wieder her oder aktualisiert sie, auf mehreren Boards gleichzeitig.

Befehle:
</translation>
    </message>
    <message>
        <source>
Run &quot;%1 COMMAND --help&quot; for a command&apos;s options.
Exit status: 0 every board succeeded, 1 a board failed, 2 usage or configuration error, 130 interrupted.
</source>
        <extracomment>The end of the program&apos;s help; keep COMMAND and the numbers.</extracomment>
        <translation>
Führen Sie „%1 COMMAND --help“ aus, um die Optionen eines Befehls zu sehen.
Exit-Status: 0 alle Boards erfolgreich, 1 ein Board fehlgeschlagen, 2 Aufruf- oder Konfigurationsfehler, 130 abgebrochen.
</translation>
    </message>
    <message>
        <source>a command is needed</source>
        <translation>ein Befehl wird benötigt</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Zeigt diese Hilfe.</translation>
    </message>
    <message>
        <source>Write JSON for machines instead of text.</source>
        <translation>Schreibt JSON für Maschinen statt Text.</translation>
    </message>
    <message>
        <source>The board&apos;s serial port, e.g. /dev/ttyACM0 or COM5.</source>
        <translation>Der serielle Port des Boards, z. B. /dev/ttyACM0 oder COM5.</translation>
    </message>
    <message>
        <source>The release to write, as &quot;versions&quot; lists it (v1.4.2) or as a version (1.4.2). Default: the release the window chooses.</source>
        <extracomment>&quot;versions&quot; is the command&apos;s name; keep it.</extracomment>
        <translation>Die zu schreibende Version, wie „versions“ sie auflistet (v1.4.2) oder als Versionsnummer (1.4.2). Voreinstellung: die Version, die das Fenster wählt.</translation>
    </message>
    <message>
        <source>Write each board&apos;s full tool output to a file per port in this folder.</source>
        <translation>Schreibt die vollständige Werkzeugausgabe jedes Boards in eine Datei je Port in diesem Ordner.</translation>
    </message>
    <message>
        <source>Usage: %1
%2

%3</source>
        <extracomment>A command&apos;s help: its usage line, what it does, then its options.</extracomment>
        <translation>Aufruf: %1
%2

%3</translation>
    </message>
    <message>
        <source>unexpected argument &quot;%1&quot;</source>
        <translation>unerwartetes Argument „%1“</translation>
    </message>
    <message>
        <source>--port needs a device name</source>
        <translation>--port braucht einen Gerätenamen</translation>
    </message>
    <message>
        <source>name exactly one --port</source>
        <translation>geben Sie genau ein --port an</translation>
    </message>
    <message>
        <source>--log-dir needs a folder</source>
        <translation>--log-dir braucht einen Ordner</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>unbekannter Befehl „%1“</translation>
    </message>
    <message>
        <source>Show what the board on one port says and send it the lines typed, until Ctrl+C or the end of input.</source>
        <translation>Zeigt, was die Platine an einem Port ausgibt, und sendet ihr die eingegebenen Zeilen, bis Strg+C oder zum Ende der Eingabe.</translation>
    </message>
    <message>
        <source>Do not restart each board after its write to hear whether it starts.</source>
        <translation>Jede Platine nach dem Schreiben nicht neu starten, um zu hören, ob sie startet.</translation>
    </message>
    <message>
        <source>Every port named &quot;kestova one&quot;: any ESP32-C6 in USB Serial/JTAG mode is. Lists them with their serial numbers and asks before writing.</source>
        <translation>Jeder Port namens „kestova one“: Das ist jeder ESP32-C6 im USB-Serial/JTAG-Modus. Listet sie mit ihren Seriennummern auf und fragt vor dem Schreiben.</translation>
    </message>
    <message>
        <source>Write to the boards --all-boards finds without asking; needed where nobody can answer (no terminal).</source>
        <translation>Ohne Nachfrage auf die Boards schreiben, die --all-boards findet; nötig, wo niemand antworten kann (kein Terminal).</translation>
    </message>
    <message>
        <source>give %1 only once</source>
        <extracomment>%1 is the option, such as --version.</extracomment>
        <translation>%1 nur einmal angeben</translation>
    </message>
    <message>
        <source>Station mode: write every board as it is plugged in, until Ctrl+C. Needs --yes.</source>
        <translation>Stationsmodus: jedes Board beschreiben, sobald es eingesteckt wird, bis Strg+C. Braucht --yes.</translation>
    </message>
    <message>
        <source>Add a line per finished board to this file: CSV when its name ends in .csv, else JSON Lines.</source>
        <translation>Für jedes fertige Board eine Zeile an diese Datei anfügen: CSV, wenn ihr Name auf .csv endet, sonst JSON Lines.</translation>
    </message>
    <message>
        <source>--watch takes every board plugged in; leave out --port and --all-boards</source>
        <translation>--watch nimmt jedes eingesteckte Board; lassen Sie --port und --all-boards weg</translation>
    </message>
    <message>
        <source>--watch writes every board plugged in without asking: give --yes as well</source>
        <translation>--watch beschreibt jedes eingesteckte Board ohne Rückfrage: geben Sie auch --yes an</translation>
    </message>
    <message>
        <source>name the boards with --port, give --all-boards, or --watch</source>
        <translation>nennen Sie die Boards mit --port, oder geben Sie --all-boards oder --watch an</translation>
    </message>
    <message>
        <source>--record needs a file</source>
        <translation>--record braucht eine Datei</translation>
    </message>
    <message>
        <source>Restart the board on one port and show the version it runs and what else its start-up says, compared with the catalogue. Writes nothing.</source>
        <translation>Die Platine an einem Anschluss neu starten und zeigen, welche Version sie hat und was ihr Start sonst sagt, verglichen mit dem Katalog. Schreibt nichts.</translation>
    </message>
    <message>
        <source>Restart each board before its write to read the version it runs, for the record&apos;s previous_version.</source>
        <translation>Jede Platine vor dem Schreiben neu starten, um ihre laufende Version zu lesen, für previous_version im Protokoll.</translation>
    </message>
    <message>
        <source>Show what a run would use (settings, esptool, store, ports) and whether a flash could go ahead.</source>
        <translation>Zeigt, was ein Lauf verwenden würde (Einstellungen, esptool, Speicher, Ports) und ob ein Flash-Vorgang stattfinden könnte.</translation>
    </message>
</context>
<context>
    <name>ConsoleView</name>
    <message>
        <source>&amp;Copy</source>
        <extracomment>The board console&apos;s context menu: copies the selected text.</extracomment>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
</context>
<context>
    <name>DeviceNode</name>
    <message>
        <source>Waiting for the board to come back on %1...</source>
        <translation>Warten, bis das Board an %1 wieder erscheint...</translation>
    </message>
    <message>
        <source>The board was not found again on %1 after it restarted. Unplug it, plug it back in, and then press %2.</source>
        <extracomment>%2 is the name of the control that starts the operation again (&quot;Recover Device&quot;, &quot;Read Chip ID&quot;).</extracomment>
        <translation>Das Board wurde nach dem Neustart nicht wieder an %1 gefunden. Ziehen Sie es ab, stecken Sie es wieder an und klicken Sie dann auf „%2“.</translation>
    </message>
    <message>
        <source>Recover Device</source>
        <extracomment>The first line of the window&apos;s RECOVER DEVICE button; use that button&apos;s translation.</extracomment>
        <translation>Gerät wiederherstellen</translation>
    </message>
    <message>
        <source>Read Chip ID</source>
        <extracomment>The Tools menu&apos;s entry; use its translation.</extracomment>
        <translation>Chip-ID lesen</translation>
    </message>
    <message>
        <source>The board was not found again on %1 after it restarted. Unplug it, plug it back in, and then run %2 again.</source>
        <extracomment>%2 is kestova-flash&apos;s command that starts the work again (&quot;recover&quot;, &quot;chip-id&quot;); keep it as it is.</extracomment>
        <translation>Das Board wurde nach dem Neustart nicht wieder an %1 gefunden. Ziehen Sie es ab, stecken Sie es wieder an und führen Sie dann %2 erneut aus.</translation>
    </message>
    <message>
        <source>Another board (serial number %2) is on %1 now, not the board this started on (serial number %3). Nothing was done to the other board. Plug in the board you meant, and then run %4 again.</source>
        <extracomment>%1 is the port, %2 and %3 USB serial numbers, %4 kestova-flash&apos;s command that starts the work again (&quot;recover&quot;); keep it as it is.</extracomment>
        <translation>An %1 ist jetzt ein anderes Board (Seriennummer %2), nicht das Board, mit dem dies begann (Seriennummer %3). Mit dem anderen Board wurde nichts gemacht. Schließen Sie das gemeinte Board an und führen Sie dann %4 erneut aus.</translation>
    </message>
    <message>
        <source>Another board (serial number %2) is on %1 now, not the board this started on (serial number %3). Nothing was done to the other board. Plug in the board you meant, choose it, and then press %4.</source>
        <extracomment>%1 is the port, %2 and %3 USB serial numbers, %4 the name of the control that starts the operation again (&quot;Recover Device&quot;).</extracomment>
        <translation>An %1 ist jetzt ein anderes Board (Seriennummer %2), nicht das Board, mit dem dies begann (Seriennummer %3). Mit dem anderen Board wurde nichts gemacht. Schließen Sie das gemeinte Board an, wählen Sie es aus und klicken Sie dann auf %4.</translation>
    </message>
    <message>
        <source>The board came back as %1.</source>
        <extracomment>%1 is the port the board is reached by now, e.g. /dev/ttyACM1.</extracomment>
        <translation>Das Board ist als %1 zurückgekehrt.</translation>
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
    <name>FailureAdvice</name>
    <message>
        <source>The board did not answer. Use a data cable plugged straight into the computer, hold BOOT while plugging the board in, then try again.</source>
        <translation>Das Board hat nicht geantwortet. Verwenden Sie ein Datenkabel direkt am Computer, halten Sie BOOT gedrückt, während Sie das Board anstecken, und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>You may not open this port. On Linux, install the board&apos;s access rule (see the README) and replug the board, or join the dialout group and log out and in again.</source>
        <translation>Sie dürfen diesen Port nicht öffnen. Installieren Sie unter Linux die Zugriffsregel für das Board (siehe README) und stecken Sie das Board neu an, oder treten Sie der Gruppe dialout bei und melden Sie sich ab und wieder an.</translation>
    </message>
    <message>
        <source>Another program is using this port. Close other programs that use it (serial monitors, other flashers) and try again.</source>
        <translation>Ein anderes Programm verwendet diesen Port. Schließen Sie andere Programme, die ihn nutzen (serielle Monitore, andere Flash-Programme), und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The port is gone: the board was unplugged or reset. Replug it and try again.</source>
        <translation>Der Port ist verschwunden: Das Board wurde abgezogen oder zurückgesetzt. Stecken Sie es wieder an und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The device on this port is not a kestova one. Choose the board&apos;s port and try again.</source>
        <translation>Das Gerät an diesem Port ist kein kestova one. Wählen Sie den Port des Boards und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>This board cannot take the maker&apos;s encrypted firmware, and its eFuses cannot be changed from here. Please contact the maker.</source>
        <translation>Dieses Board kann die verschlüsselte Firmware des Herstellers nicht aufnehmen, und seine eFuses lassen sich von hier aus nicht ändern. Bitte wenden Sie sich an den Hersteller.</translation>
    </message>
    <message>
        <source>The connection to the board dropped. Check the cable and hub, plug the board straight into the computer, then run Recover Device.</source>
        <extracomment>&quot;Recover Device&quot; is the first line of the window&apos;s RECOVER DEVICE button; use that button&apos;s translation.</extracomment>
        <translation>Die Verbindung zum Board ist abgebrochen. Prüfen Sie Kabel und Hub, stecken Sie das Board direkt am Computer an und starten Sie dann „Gerät wiederherstellen“.</translation>
    </message>
    <message>
        <source>This esptool is older than version 5, which Kestova Utility needs. Install esptool 5 (for example: pipx install esptool) and try again.</source>
        <translation>Dieses esptool ist älter als Version 5, die Kestova Utility benötigt. Installieren Sie esptool 5 (zum Beispiel: pipx install esptool) und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The connection to the board dropped. Check the cable and hub, plug the board straight into the computer, then run recover again.</source>
        <extracomment>&quot;recover&quot; is kestova-flash&apos;s command; keep it.</extracomment>
        <translation>Die Verbindung zum Board ist abgebrochen. Prüfen Sie Kabel und Hub, stecken Sie das Board direkt am Computer an und führen Sie dann recover erneut aus.</translation>
    </message>
    <message>
        <source>Run recover on it again. If the board still does not start, choose another release with --version or contact the maker.</source>
        <extracomment>&quot;recover&quot; is kestova-flash&apos;s command and --version its option; keep them.</extracomment>
        <translation>Führen Sie recover erneut darauf aus. Startet die Platine weiterhin nicht, wählen Sie mit --version eine andere Version oder wenden Sie sich an den Hersteller.</translation>
    </message>
    <message>
        <source>Run Recover Device again. If the board still does not start, choose another release or contact the maker.</source>
        <extracomment>&quot;Recover Device&quot; is the first line of the window&apos;s RECOVER DEVICE button; use that button&apos;s translation.</extracomment>
        <translation>Führen Sie Gerät wiederherstellen erneut aus. Startet die Platine weiterhin nicht, wählen Sie eine andere Version oder wenden Sie sich an den Hersteller.</translation>
    </message>
    <message>
        <source>The board waits in its download mode: release its BOOT button, then unplug the board and plug it in again.</source>
        <translation>Die Platine wartet im Download-Modus: Lassen Sie die BOOT-Taste los, ziehen Sie die Platine ab und stecken Sie sie wieder ein.</translation>
    </message>
    <message>
        <source>You may not open this port, though the board&apos;s access rule is installed. Replug the board, then log out and in again. A remote session has no seat: there, join the group that owns the port (ls -l shows it; dialout on Debian) and log out and in again.</source>
        <translation>Sie dürfen diesen Port nicht öffnen, obwohl die Zugriffsregel für das Board installiert ist. Stecken Sie das Board neu an, dann melden Sie sich ab und wieder an. Eine entfernte Sitzung hat keinen Arbeitsplatz (Seat): Treten Sie dort der Gruppe bei, der der Port gehört (ls -l zeigt sie; dialout unter Debian), und melden Sie sich ab und wieder an.</translation>
    </message>
</context>
<context>
    <name>FlashCommand</name>
    <message>
        <source>There is no release &quot;%1&quot;. The releases are: %2.
</source>
        <translation>Es gibt keine Version „%1“. Die Versionen sind: %2.
</translation>
    </message>
    <message>
        <source>No kestova one board is connected. Connect the boards by USB, or name their ports with --port.
</source>
        <translation>Es ist kein kestova-one-Board angeschlossen. Schließen Sie die Boards über USB an oder nennen Sie ihre Ports mit --port.
</translation>
    </message>
    <message>
        <source>No serial port %1.</source>
        <translation>Kein serieller Port %1.</translation>
    </message>
    <message>
        <source>%1 and %2 are the same board. Name each board once.</source>
        <extracomment>%1 and %2 are two ports that lead to one board.</extracomment>
        <translation>%1 und %2 sind dasselbe Board. Nennen Sie jedes Board nur einmal.</translation>
    </message>
    <message>
        <source>Boards found:</source>
        <extracomment>Heading of the list of boards that --all-boards found.</extracomment>
        <translation>Gefundene Boards:</translation>
    </message>
    <message>
        <source>no serial number</source>
        <extracomment>In the list of boards found, for a port that reports no serial number.</extracomment>
        <translation>keine Seriennummer</translation>
    </message>
    <message>
        <source>Erase this board and write %1 to it? [y/N] </source>
        <translation>Dieses Board löschen und %1 darauf schreiben? [j/N] </translation>
    </message>
    <message>
        <source>Erase these %2 boards and write %1 to them? [y/N] </source>
        <translation>Diese %2 Boards löschen und %1 darauf schreiben? [j/N] </translation>
    </message>
    <message>
        <source>Write %1 to this board? [y/N] </source>
        <translation>%1 auf dieses Board schreiben? [j/N] </translation>
    </message>
    <message>
        <source>Write %1 to these %2 boards? [y/N] </source>
        <translation>%1 auf diese %2 Boards schreiben? [j/N] </translation>
    </message>
    <message>
        <source>y/yes</source>
        <extracomment>The answers that agree to the question above, separated by &quot;/&quot;; &quot;y/yes&quot; stay valid too.</extracomment>
        <translation>j/ja</translation>
    </message>
    <message>
        <source>&quot;%1&quot; names several releases: %2. Name one of them by its label.
</source>
        <translation>„%1“ bezeichnet mehrere Versionen: %2. Nennen Sie eines davon mit seiner Bezeichnung.
</translation>
    </message>
    <message>
        <source>Nobody can be asked here: give --yes to write to these boards.
</source>
        <translation>Hier kann niemand gefragt werden: Geben Sie --yes an, um auf diese Boards zu schreiben.
</translation>
    </message>
    <message>
        <source>Nothing was written.
</source>
        <translation>Es wurde nichts geschrieben.
</translation>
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
    <message>
        <source>Checking that the board starts...</source>
        <translation>Prüfe, ob die Platine startet...</translation>
    </message>
</context>
<context>
    <name>FlashSession</name>
    <message>
        <source>downloaded</source>
        <extracomment>The release&apos;s state once its images are downloaded and checked.</extracomment>
        <translation>heruntergeladen</translation>
    </message>
</context>
<context>
    <name>ListingCommands</name>
    <message>
        <source>(default)</source>
        <extracomment>After the release that is written when none is named.</extracomment>
        <translation>(Voreinstellung)</translation>
    </message>
    <message>
        <source>The catalogue is signed with the maker&apos;s key (verified).
</source>
        <translation>Der Katalog ist mit dem Schlüssel des Herstellers signiert (geprüft).
</translation>
    </message>
    <message>
        <source>The catalogue&apos;s signature was not checked: RELEASE_PUBLIC_KEY is not set.
</source>
        <translation>Die Signatur des Katalogs wurde nicht geprüft: RELEASE_PUBLIC_KEY ist nicht gesetzt.
</translation>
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
    <name>Minisign</name>
    <message>
        <source>entry %1 of RELEASE_PUBLIC_KEY is not a minisign public key (the line that begins with &quot;RW&quot; in the maker&apos;s .pub file)</source>
        <translation>Eintrag %1 von RELEASE_PUBLIC_KEY ist kein öffentlicher minisign-Schlüssel (die Zeile, die in der .pub-Datei des Herstellers mit „RW“ beginnt)</translation>
    </message>
    <message>
        <source>it is far longer than a signature</source>
        <translation>sie ist weit länger als eine Signatur</translation>
    </message>
    <message>
        <source>it does not begin with minisign&apos;s comment line</source>
        <translation>sie beginnt nicht mit der Kommentarzeile von minisign</translation>
    </message>
    <message>
        <source>its signature line is unreadable</source>
        <translation>ihre Signaturzeile ist unlesbar</translation>
    </message>
    <message>
        <source>it uses a signature algorithm this program does not know</source>
        <translation>sie verwendet ein Signaturverfahren, das dieses Programm nicht kennt</translation>
    </message>
    <message>
        <source>its trusted comment line is missing</source>
        <translation>ihre Zeile mit dem vertrauenswürdigen Kommentar fehlt</translation>
    </message>
    <message>
        <source>its global signature line is missing or unreadable</source>
        <translation>ihre Zeile mit der globalen Signatur fehlt oder ist unlesbar</translation>
    </message>
</context>
<context>
    <name>MonitorCommand</name>
    <message>
        <source>Connected to %1. Ctrl+C ends.
</source>
        <extracomment>%1 is the port.</extracomment>
        <translation>Verbunden mit %1. Strg+C beendet.
</translation>
    </message>
    <message>
        <source>The port %1 is gone (%2). Waiting for the board to come back...
</source>
        <extracomment>%1 is the port, %2 the system&apos;s reason.</extracomment>
        <translation>Der Port %1 ist weg (%2). Warte, bis die Platine zurückkommt...
</translation>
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
    <message>
        <source>
&gt;&gt;&gt; STEP: Checking that the board starts...</source>
        <translation>
&gt;&gt;&gt; SCHRITT: Prüfe, ob die Platine startet...</translation>
    </message>
    <message>
        <source>The board said:</source>
        <translation>Die Platine meldete:</translation>
    </message>
    <message>
        <source>The board started %1.</source>
        <translation>Die Platine hat %1 gestartet.</translation>
    </message>
    <message>
        <source>The board started %1, not the release written (%2).</source>
        <extracomment>%1 is the version the board named, %2 the release&apos;s.</extracomment>
        <translation>Die Platine hat %1 gestartet, nicht die geschriebene Version (%2).</translation>
    </message>
    <message>
        <source>The release was written, but the board does not start.</source>
        <translation>Die Version wurde geschrieben, aber die Platine startet nicht.</translation>
    </message>
    <message>
        <source>Could not listen to the board: %1</source>
        <translation>Die Platine konnte nicht abgehört werden: %1</translation>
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
    <name>ProgressOutput</name>
    <message>
        <source>Starting %1 of %2 on %3</source>
        <extracomment>%1 is the command&apos;s name (flash or recover), %2 the release, %3 the ports.</extracomment>
        <translation>%1 von %2 auf %3 wird gestartet</translation>
    </message>
    <message>
        <source>release: %1</source>
        <extracomment>A line on the release&apos;s download: &quot;release: downloaded&quot;.</extracomment>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>starting</source>
        <extracomment>The run&apos;s state before anything happened, after the release&apos;s name.</extracomment>
        <translation>wird gestartet</translation>
    </message>
    <message>
        <source>waiting for the download</source>
        <translation>wartet auf den Download</translation>
    </message>
    <message>
        <source>%1: %2 %3 %</source>
        <extracomment>A plain progress line: the port, the image being written (bootloader, partitions, firmware, otadata) and how much of that image is written.</extracomment>
        <translation>%1: %2 %3 %</translation>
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
    <message>
        <source>No Device</source>
        <translation>Kein Gerät</translation>
    </message>
    <message>
        <source>Select a port first.</source>
        <translation>Wählen Sie zuerst einen Port aus.</translation>
    </message>
    <message>
        <source>Save Log</source>
        <extracomment>The save dialog&apos;s title.</extracomment>
        <translation>Log speichern</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <extracomment>The save dialog&apos;s file types; keep the patterns.</extracomment>
        <translation>Textdateien (*.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Save Log Failed</source>
        <translation>Log nicht gespeichert</translation>
    </message>
    <message>
        <source>The log could not be saved to %1: %2. Choose another place and try again.</source>
        <translation>Das Log konnte nicht unter %1 gespeichert werden: %2. Wählen Sie einen anderen Ort und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Save Log...</source>
        <translation>Log speichern...</translation>
    </message>
    <message>
        <source>the program restarts the board</source>
        <extracomment>Why the board console closed its port: &quot;Port closed: %1.&quot;</extracomment>
        <translation>das Programm startet die Platine neu</translation>
    </message>
    <message>
        <source>the program reads the chip&apos;s identification</source>
        <extracomment>Why the board console closed its port: &quot;Port closed: %1.&quot;</extracomment>
        <translation>das Programm liest die Kennung des Chips</translation>
    </message>
    <message>
        <source>the program clears the board&apos;s screen</source>
        <extracomment>Why the board console closed its port: &quot;Port closed: %1.&quot;</extracomment>
        <translation>das Programm leert den Bildschirm der Platine</translation>
    </message>
    <message>
        <source>the program writes a release to the board</source>
        <extracomment>Why the board console closed its port: &quot;Port closed: %1.&quot;</extracomment>
        <translation>das Programm schreibt eine Version auf die Platine</translation>
    </message>
    <message>
        <source>Board Console...</source>
        <translation>Platinen-Konsole...</translation>
    </message>
    <message>
        <source>Not verified — no versions offered</source>
        <translation>Nicht geprüft – keine Versionen</translation>
    </message>
    <message>
        <source>Could not verify that the firmware releases are the maker&apos;s, so none are offered. Tell the maker.</source>
        <translation>Es konnte nicht geprüft werden, dass die Firmware-Versionen vom Hersteller stammen, daher wird keine angeboten. Wenden Sie sich an den Hersteller.</translation>
    </message>
    <message>
        <source>%1 is not connected. Plug the board back in, or choose another port.</source>
        <extracomment>%1 is the port menu&apos;s entry of the board, such as &quot;kestova one (COM5)&quot;.</extracomment>
        <translation>%1 ist nicht verbunden. Schließen Sie das Board wieder an oder wählen Sie einen anderen Port.</translation>
    </message>
    <message>
        <source>%1 - not connected</source>
        <extracomment>A port menu entry: %1 is the board&apos;s entry as listed while it was plugged in, such as &quot;kestova one (COM5)&quot;.</extracomment>
        <translation>%1 – nicht verbunden</translation>
    </message>
    <message>
        <source>the program restarts the board to read its start-up</source>
        <extracomment>Why the board console closed its port: &quot;Port closed: %1.&quot;</extracomment>
        <translation>das Programm startet die Platine neu, um ihren Start zu lesen</translation>
    </message>
    <message>
        <source>Board Info Failed</source>
        <translation>Platinen-Info fehlgeschlagen</translation>
    </message>
    <message>
        <source>Board Info</source>
        <translation>Platinen-Info</translation>
    </message>
    <message>
        <source>Board Info...</source>
        <extracomment>Tools menu: shows what the board says of itself as it restarts.</extracomment>
        <translation>Platinen-Info...</translation>
    </message>
    <message>
        <source>Token refused — no versions</source>
        <translation>Token abgelehnt</translation>
    </message>
    <message>
        <source>Key refused — no versions</source>
        <translation>Schlüssel abgelehnt</translation>
    </message>
    <message>
        <source>No bucket — no versions</source>
        <translation>Kein Bucket – keine Versionen</translation>
    </message>
    <message>
        <source>No catalogue — no versions</source>
        <translation>Kein Katalog – keine Versionen</translation>
    </message>
    <message>
        <source>Store failed — no versions</source>
        <translation>Speicherfehler</translation>
    </message>
    <message>
        <source>Bad catalogue — no versions</source>
        <translation>Katalog ungültig</translation>
    </message>
    <message>
        <source>Not set up — no versions</source>
        <translation>Nicht eingerichtet</translation>
    </message>
    <message>
        <source>Refused — no versions</source>
        <translation>Abgelehnt – keine Versionen</translation>
    </message>
    <message>
        <source>Catalogue too large</source>
        <translation>Katalog zu groß</translation>
    </message>
    <message>
        <source>Settings unreadable</source>
        <translation>Einstellungen unlesbar</translation>
    </message>
</context>
<context>
    <name>ReleaseDigests</name>
    <message>
        <source>The catalogue&apos;s SHA-256 list for this release is unusable (%1), so its images cannot be trusted. Choose another release, or tell the maker about this one.</source>
        <extracomment>%1 says what is wrong with the list.</extracomment>
        <translation>Die SHA-256-Liste des Katalogs für diese Version ist unbrauchbar (%1), daher kann ihren Abbildern nicht vertraut werden. Wählen Sie eine andere Version oder melden Sie diese dem Hersteller.</translation>
    </message>
    <message>
        <source>not a list of image hashes</source>
        <translation>keine Liste von Abbild-Hashes</translation>
    </message>
    <message>
        <source>the %1&apos;s is not 64 hexadecimal digits</source>
        <extracomment>%1 is the image&apos;s name in the catalogue: bootloader, partitions or firmware.</extracomment>
        <translation>der Eintrag für %1 besteht nicht aus 64 Hexadezimalziffern</translation>
    </message>
    <message>
        <source>This release cannot be trusted: the signed catalogue gives no SHA-256 for its %1, so the download could not be tied to the maker&apos;s signature. Choose another release, or tell the maker about this one.</source>
        <extracomment>%1 lists the images, e.g. &quot;firmware&quot; or &quot;bootloader, partitions, firmware&quot;.</extracomment>
        <translation>Dieser Version kann nicht vertraut werden: Der signierte Katalog nennt keinen SHA-256 für %1, daher ließe sich der Download nicht an die Signatur des Herstellers binden. Wählen Sie eine andere Version oder melden Sie diese dem Hersteller.</translation>
    </message>
</context>
<context>
    <name>ReleaseImageCheck</name>
    <message>
        <source>Nothing was written to the board. Choose another release, or tell the maker about this one.</source>
        <translation>Es wurde nichts auf das Board geschrieben. Wählen Sie eine andere Version oder melden Sie diese dem Hersteller.</translation>
    </message>
    <message>
        <source>has no partitions</source>
        <translation>enthält keine Partitionen</translation>
    </message>
    <message>
        <source>is damaged: partitions &apos;%1&apos; and &apos;%2&apos; overlap</source>
        <translation>ist beschädigt: Die Partitionen „%1“ und „%2“ überlappen sich</translation>
    </message>
    <message>
        <source>has no OTA-data partition at %1 of %2 bytes, where the blank OTA data is written</source>
        <translation>enthält keine OTA-Datenpartition an %1 mit %2 Bytes, wohin die leeren OTA-Daten geschrieben werden</translation>
    </message>
    <message>
        <source>has no app partition at %1, where the firmware is written</source>
        <translation>enthält keine App-Partition an %1, wohin die Firmware geschrieben wird</translation>
    </message>
    <message>
        <source>partition table</source>
        <translation>Abbild der Partitionstabelle</translation>
    </message>
    <message>
        <source>bootloader image</source>
        <translation>Bootloader-Abbild</translation>
    </message>
    <message>
        <source>firmware image</source>
        <translation>Firmware-Abbild</translation>
    </message>
    <message>
        <source>The %1 %2. %3</source>
        <extracomment>%1 is &quot;bootloader image&quot;, &quot;firmware image&quot; or &quot;partition table&quot;; %2 its fault, which starts with a verb (&quot;is damaged: ...&quot;); %3 the advice after it.</extracomment>
        <translation>Das %1 %2. %3</translation>
    </message>
    <message>
        <source>is for another chip (%1), not the kestova one&apos;s ESP32-C6</source>
        <translation>ist für einen anderen Chip (%1), nicht für den ESP32-C6 des kestova one</translation>
    </message>
    <message>
        <source>%1 image, %2 bytes, %3</source>
        <extracomment>A log line after the image&apos;s name: &quot;ESP32-C6 image, 20,480 bytes, SHA-256 ok&quot;.</extracomment>
        <translation>%1-Abbild, %2 Bytes, %3</translation>
    </message>
    <message>
        <source>SHA-256 ok</source>
        <translation>SHA-256 in Ordnung</translation>
    </message>
    <message>
        <source>checksum ok</source>
        <translation>Prüfsumme in Ordnung</translation>
    </message>
    <message>
        <source>is %1 bytes, more than the %2 before the partition table</source>
        <translation>ist %1 Bytes groß, mehr als die %2 vor der Partitionstabelle</translation>
    </message>
    <message>
        <source>gives the firmware %1 bytes at %2, too few for its %3 bytes</source>
        <translation>gibt der Firmware %1 Bytes an %2, zu wenig für ihre %3 Bytes</translation>
    </message>
    <message>
        <source>partition table, %1 partitions, %2</source>
        <extracomment>A log line after the image&apos;s name: &quot;partition table, 5 partitions, MD5 ok&quot;.</extracomment>
        <translation>Partitionstabelle, %1 Partitionen, %2</translation>
    </message>
    <message>
        <source>MD5 ok</source>
        <translation>MD5 in Ordnung</translation>
    </message>
    <message>
        <source>no MD5</source>
        <translation>kein MD5</translation>
    </message>
    <message>
        <source>downloaded does not match the SHA-256 the catalogue gives for it</source>
        <translation>stimmt nach dem Herunterladen nicht mit dem SHA-256 überein, den der Katalog dafür angibt</translation>
    </message>
    <message>
        <source>chip id %1</source>
        <translation>Chip-ID %1</translation>
    </message>
    <message>
        <source>is not an ESP image: it does not start with 0xE9</source>
        <translation>ist kein ESP-Abbild: Es beginnt nicht mit 0xE9</translation>
    </message>
    <message>
        <source>is damaged: it ends inside its header</source>
        <translation>ist beschädigt: Es endet innerhalb seines Kopfes</translation>
    </message>
    <message>
        <source>is damaged: it declares %1 segments</source>
        <translation>ist beschädigt: Es gibt %1 Segmente an</translation>
    </message>
    <message>
        <source>is damaged: it ends before segment %1</source>
        <translation>ist beschädigt: Es endet vor Segment %1</translation>
    </message>
    <message>
        <source>is damaged: segment %1 runs past the end of the file</source>
        <translation>ist beschädigt: Segment %1 reicht über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>is damaged: it ends before its checksum</source>
        <translation>ist beschädigt: Es endet vor seiner Prüfsumme</translation>
    </message>
    <message>
        <source>is damaged: its checksum does not match its contents</source>
        <translation>ist beschädigt: Seine Prüfsumme passt nicht zu seinem Inhalt</translation>
    </message>
    <message>
        <source>is damaged: it ends before its appended SHA-256</source>
        <translation>ist beschädigt: Es endet vor seinem angehängten SHA-256</translation>
    </message>
    <message>
        <source>is damaged: its appended SHA-256 does not match its contents</source>
        <translation>ist beschädigt: Sein angehängter SHA-256 passt nicht zu seinem Inhalt</translation>
    </message>
    <message>
        <source>is not a partition table: it does not start with 0xAA 0x50</source>
        <translation>ist keine Partitionstabelle: Es beginnt nicht mit 0xAA 0x50</translation>
    </message>
    <message>
        <source>is damaged: its MD5 does not match its entries</source>
        <translation>ist beschädigt: Sein MD5 passt nicht zu seinen Einträgen</translation>
    </message>
    <message>
        <source>is damaged: entry %1 is neither a partition nor the end of the table</source>
        <translation>ist beschädigt: Eintrag %1 ist weder eine Partition noch das Ende der Tabelle</translation>
    </message>
    <message>
        <source>is damaged: it ends without the blank entry that closes it</source>
        <translation>ist beschädigt: Es endet ohne den leeren Eintrag, der es abschließt</translation>
    </message>
    <message>
        <source>, matches the catalogue</source>
        <translation>, stimmt mit dem Katalog überein</translation>
    </message>
    <message>
        <source>is larger than any ESP32-C6 flash (%1 bytes)</source>
        <translation>ist größer als jeder ESP32-C6-Flash-Speicher (%1 Bytes)</translation>
    </message>
    <message>
        <source>Could not read the downloaded %1: %2</source>
        <translation>Das heruntergeladene %1 konnte nicht gelesen werden: %2</translation>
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
    <message>
        <source>Could not verify the firmware releases (%1): %2. None are offered.</source>
        <extracomment>%1 is the signature&apos;s name in the store, %2 says what is wrong with it.</extracomment>
        <translation>Die Firmware-Versionen konnten nicht geprüft werden (%1): %2. Es wird keine angeboten.</translation>
    </message>
    <message>
        <source>the signature is missing from the store (HTTP %1)</source>
        <translation>die Signatur fehlt im Speicher (HTTP %1)</translation>
    </message>
    <message>
        <source>the signature could not be fetched (HTTP %1)</source>
        <translation>die Signatur konnte nicht abgerufen werden (HTTP %1)</translation>
    </message>
    <message>
        <source>the signature could not be fetched: %1</source>
        <translation>die Signatur konnte nicht abgerufen werden: %1</translation>
    </message>
    <message>
        <source>The image %1 is larger than %2, the most the board&apos;s flash can hold. Tell the maker.</source>
        <extracomment>%1 is the image&apos;s name in the store, %2 a size such as &quot;16 MiB&quot;.</extracomment>
        <translation>Das Abbild %1 ist größer als %2, mehr als der Flash-Speicher des Boards fassen kann. Wenden Sie sich an den Hersteller.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>%1 is the download&apos;s failure, %2 the system&apos;s reason (e.g. &quot;No space left on device&quot;).</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>the signature is larger than %1</source>
        <extracomment>%1 is a size such as &quot;16 KiB&quot;.</extracomment>
        <translation>die Signatur ist größer als %1</translation>
    </message>
</context>
<context>
    <name>SavedLog</name>
    <message>
        <source>not found</source>
        <extracomment>In a saved log&apos;s header: no esptool was found.</extracomment>
        <translation>nicht gefunden</translation>
    </message>
    <message>
        <source>%1 (version %2)</source>
        <translation>%1 (Version %2)</translation>
    </message>
    <message>
        <source>unknown</source>
        <extracomment>In a saved log&apos;s header: esptool&apos;s version is not known.</extracomment>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>Kestova Utility %1
Saved: %2
System: %3
esptool: %4
</source>
        <extracomment>A saved log&apos;s header; keep the line breaks.</extracomment>
        <translation>Kestova Utility %1
Gespeichert: %2
System: %3
esptool: %4
</translation>
    </message>
    <message>
        <source>[hidden]</source>
        <extracomment>Stands in a saved log for a secret, such as a key, that was taken out.</extracomment>
        <translation>[verborgen]</translation>
    </message>
</context>
<context>
    <name>StartCheck</name>
    <message>
        <source>another board (serial number %2) is on %1 now</source>
        <extracomment>%1 is the port, %2 a USB serial number.</extracomment>
        <translation>an %1 ist jetzt eine andere Platine (Seriennummer %2)</translation>
    </message>
    <message>
        <source>the board did not come back on %1 after the write</source>
        <extracomment>%1 is the port the board was on before its write.</extracomment>
        <translation>die Platine kam nach dem Schreiben nicht an %1 zurück</translation>
    </message>
    <message>
        <source>The board&apos;s start-up could not be heard; firmware that keeps its console elsewhere is normal.</source>
        <translation>Der Start der Platine war nicht zu hören; bei Firmware, deren Konsole woanders liegt, ist das normal.</translation>
    </message>
    <message>
        <source>The board&apos;s start-up named no version; firmware that keeps its app&apos;s console elsewhere is normal.</source>
        <translation>Der Start der Platine nannte keine Version; bei Firmware, deren App ihre Konsole woanders hat, ist das normal.</translation>
    </message>
</context>
<context>
    <name>Station</name>
    <message>
        <source>The boards on %1 report the same serial number %2 and cannot be told apart, so none of them was written. Unplug all but one of them.</source>
        <extracomment>%1 lists two or more ports, %2 is the serial number they all report.</extracomment>
        <translation>Die Platinen an %1 melden dieselbe Seriennummer %2 und sind nicht zu unterscheiden, daher wurde keine von ihnen beschrieben. Stecken Sie alle bis auf eine ab.</translation>
    </message>
</context>
<context>
    <name>StationOutput</name>
    <message>
        <source>%1 written, %2 failed, %3 in progress; running for %4, %5 boards an hour</source>
        <extracomment>The station&apos;s status line: boards written, failed and being written, the time it has been running (H:MM:SS) and the boards it finishes in an hour.</extracomment>
        <translation>%1 beschrieben, %2 fehlgeschlagen, %3 in Arbeit; läuft seit %4, %5 Boards pro Stunde</translation>
    </message>
    <message>
        <source>Station: %1 of %2 on every board plugged in. Ctrl+C stops taking new boards.</source>
        <extracomment>%1 is the command&apos;s name (flash or recover), %2 the release.</extracomment>
        <translation>Station: %1 von %2 auf jedes eingesteckte Board. Strg+C nimmt keine neuen Boards mehr an.</translation>
    </message>
    <message>
        <source>Stopping: no new boards; the boards in progress finish. Ctrl+C again interrupts them.</source>
        <translation>Wird beendet: keine neuen Boards; die Boards in Arbeit werden fertig. Erneutes Strg+C bricht sie ab.</translation>
    </message>
    <message>
        <source>%1: plugged in</source>
        <extracomment>A board was plugged in on the port %1.</extracomment>
        <translation>%1: eingesteckt</translation>
    </message>
    <message>
        <source>%1: plugged in (%2)</source>
        <extracomment>A board was plugged in on the port %1; %2 is its serial number.</extracomment>
        <translation>%1: eingesteckt (%2)</translation>
    </message>
</context>
<context>
    <name>StoreAccess</name>
    <message>
        <source>Could not verify that the firmware releases are the maker&apos;s (RELEASE_PUBLIC_KEY), so none are offered and nothing was written. Tell the maker.
</source>
        <translation>Es konnte nicht geprüft werden, dass die Firmware-Versionen vom Hersteller stammen (RELEASE_PUBLIC_KEY), daher wird keine angeboten und nichts wurde geschrieben. Wenden Sie sich an den Hersteller.
</translation>
    </message>
    <message>
        <source>Could not fetch firmware versions.</source>
        <translation>Firmware-Versionen konnten nicht abgerufen werden.</translation>
    </message>
</context>
<context>
    <name>StoreFailure</name>
    <message>
        <source>The store did not answer.</source>
        <translation>Der Speicher hat nicht geantwortet.</translation>
    </message>
    <message>
        <source>The store refused the firmware token (FIRMWARE_TOKEN): it has expired or is not valid.</source>
        <translation>Der Speicher hat das Firmware-Token (FIRMWARE_TOKEN) abgelehnt: Es ist abgelaufen oder ungültig.</translation>
    </message>
    <message>
        <source>The store refused the API key (SUPABASE_KEY).</source>
        <translation>Der Speicher hat den API-Schlüssel (SUPABASE_KEY) abgelehnt.</translation>
    </message>
    <message>
        <source>The store has no bucket named %1 (SUPABASE_BUCKET).</source>
        <extracomment>%1 is the bucket&apos;s name, e.g. firmware.</extracomment>
        <translation>Der Speicher hat keinen Bucket namens %1 (SUPABASE_BUCKET).</translation>
    </message>
    <message>
        <source>The store has no %1, or this token may not read it.</source>
        <extracomment>%1 is the file&apos;s name in the store, e.g. versions.json.</extracomment>
        <translation>Der Speicher hat keine Datei %1, oder dieses Token darf sie nicht lesen.</translation>
    </message>
    <message>
        <source>The store refused the request (HTTP %1).</source>
        <translation>Der Speicher hat die Anfrage abgelehnt (HTTP %1).</translation>
    </message>
    <message>
        <source>The store failed on its side (HTTP %1).</source>
        <translation>Beim Speicher ist ein Fehler aufgetreten (HTTP %1).</translation>
    </message>
    <message>
        <source>The store&apos;s %1 is not a firmware catalogue.</source>
        <extracomment>%1 is the file&apos;s name in the store, e.g. versions.json.</extracomment>
        <translation>Die Datei %1 im Speicher ist kein Firmware-Katalog.</translation>
    </message>
    <message>
        <source>The store&apos;s %1 is larger than %2, the most it can be.</source>
        <extracomment>%1 is the file&apos;s name in the store, %2 a size such as &quot;4 MiB&quot;.</extracomment>
        <translation>Die Datei %1 im Speicher ist größer als %2, das Höchstmaß.</translation>
    </message>
    <message>
        <source>%1 is not set.</source>
        <extracomment>%1 is the setting&apos;s name, e.g. FIRMWARE_TOKEN.</extracomment>
        <translation>%1 ist nicht gesetzt.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read: %2.</source>
        <extracomment>%1 is the settings file&apos;s path, %2 the system&apos;s reason.</extracomment>
        <translation>Die Einstellungsdatei %1 konnte nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>Check the internet connection and SUPABASE_URL, then try again.</source>
        <translation>Prüfen Sie die Internetverbindung und SUPABASE_URL und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Ask the maker for a new token.</source>
        <translation>Bitten Sie den Hersteller um ein neues Token.</translation>
    </message>
    <message>
        <source>Ask the maker for the right key.</source>
        <translation>Bitten Sie den Hersteller um den richtigen Schlüssel.</translation>
    </message>
    <message>
        <source>Tell the maker: the store&apos;s files or its access policy need fixing.</source>
        <translation>Wenden Sie sich an den Hersteller: Die Dateien im Speicher oder ihre Zugriffsregel müssen korrigiert werden.</translation>
    </message>
    <message>
        <source>Tell the maker.</source>
        <translation>Wenden Sie sich an den Hersteller.</translation>
    </message>
    <message>
        <source>Try again later.</source>
        <translation>Versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>Set it in %1 or in the environment.</source>
        <extracomment>%1 is the path of the settings file (.env).</extracomment>
        <translation>Setzen Sie den Wert in %1 oder in der Umgebung.</translation>
    </message>
    <message>
        <source>Let this user read it, or set the store settings in the environment.</source>
        <translation>Erlauben Sie diesem Benutzer, sie zu lesen, oder setzen Sie die Speicher-Einstellungen in der Umgebung.</translation>
    </message>
    <message>
        <source>It said: “%1”.</source>
        <extracomment>The store&apos;s or the network&apos;s own words, in English, e.g. &quot;Invalid Compact JWS&quot;.</extracomment>
        <translation>Antwort: „%1“.</translation>
    </message>
</context>
<context>
    <name>SummaryTable</name>
    <message>
        <source>OK</source>
        <extracomment>A board&apos;s result in the summary table, in capitals like the table&apos;s heading.</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>FAILED</source>
        <extracomment>A board&apos;s result in the summary table, in capitals like the table&apos;s heading.</extracomment>
        <translation>FEHLGESCHLAGEN</translation>
    </message>
    <message>
        <source>INTERRUPTED</source>
        <extracomment>A board&apos;s result in the summary table: the user stopped the program.</extracomment>
        <translation>ABGEBROCHEN</translation>
    </message>
    <message>
        <source>Stopped before the end; the board may hold part of a release. Run recover on it again.</source>
        <extracomment>&quot;recover&quot; is the command&apos;s name; keep it.</extracomment>
        <translation>Vor dem Ende angehalten; das Board enthält möglicherweise nur einen Teil einer Version. Führen Sie recover erneut darauf aus.</translation>
    </message>
    <message>
        <source>PORT</source>
        <extracomment>The summary table&apos;s headings, in capitals.</extracomment>
        <translation>PORT</translation>
    </message>
    <message>
        <source>RESULT</source>
        <extracomment>The summary table&apos;s headings, in capitals.</extracomment>
        <translation>ERGEBNIS</translation>
    </message>
    <message>
        <source>MESSAGE</source>
        <extracomment>The summary table&apos;s headings, in capitals.</extracomment>
        <translation>MELDUNG</translation>
    </message>
    <message>
        <source>SECONDS</source>
        <extracomment>The summary table&apos;s headings, in capitals: the time a board took.</extracomment>
        <translation>SEKUNDEN</translation>
    </message>
    <message>
        <source>started %1</source>
        <extracomment>The summary&apos;s START column; %1 is the version the board named.</extracomment>
        <translation>gestartet %1</translation>
    </message>
    <message>
        <source>does not start</source>
        <extracomment>The summary&apos;s START column.</extracomment>
        <translation>startet nicht</translation>
    </message>
    <message>
        <source>download mode</source>
        <extracomment>The summary&apos;s START column: the chip waits in its download mode.</extracomment>
        <translation>Download-Modus</translation>
    </message>
    <message>
        <source>not heard</source>
        <extracomment>The summary&apos;s START column: nothing of the start-up could be heard.</extracomment>
        <translation>nicht gehört</translation>
    </message>
    <message>
        <source>START</source>
        <extracomment>The summary table&apos;s headings, in capitals: how the board started.</extracomment>
        <translation>START</translation>
    </message>
    <message>
        <source>Stopped during the download; nothing was written to the board.</source>
        <translation>Während des Downloads angehalten; auf das Board wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>MAC</source>
        <extracomment>The summary table&apos;s headings, in capitals: the board&apos;s MAC address.</extracomment>
        <translation>MAC</translation>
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
<context>
    <name>ToolWorkplace</name>
    <message>
        <source>no private folder for the flashing tool could be made in the temporary folder (%1); free some space there or check its permissions</source>
        <translation>im temporären Ordner konnte kein privater Ordner für das Flash-Werkzeug angelegt werden (%1); schaffen Sie dort Platz oder prüfen Sie die Berechtigungen</translation>
    </message>
    <message>
        <source>the flashing tool&apos;s settings could not be written to %1 (%2); free some space in the temporary folder or check its permissions</source>
        <translation>die Einstellungen des Flash-Werkzeugs konnten nicht nach %1 geschrieben werden (%2); schaffen Sie Platz im temporären Ordner oder prüfen Sie die Berechtigungen</translation>
    </message>
</context>
</TS>
