<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ChipId</name>
    <message>
        <source>Reading chip info...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready.</source>
        <extracomment>Status line: the tool is done and the program waits for the user.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EsptoolFailures</name>
    <message>
        <source>esptool exited with code %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>esptool failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This esptool is older than version 5, which Kestova Utility needs. Install esptool 5 (for example: pipx install esptool) and try again.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>esptool was not found; install esptool 5 or place it next to the program</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EsptoolRunner</name>
    <message>
        <source>esptool was stopped by signal %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>esptool stopped unexpectedly (code %1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FlashPlan</name>
    <message>
        <source>Acquiring Firmware Files...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erasing Flash (this may take a while)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flashing encrypted firmware...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Operation</name>
    <message>
        <source>Device has been successfully updated.
You may now disconnect it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not create a private folder for the firmware files: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Using firmware files:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
&gt;&gt;&gt; STEP 1: Full Chip Erase...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write the blank OTA data: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
&gt;&gt;&gt; STEP: Flashing encrypted firmware...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SUCCESS! Operation complete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading release: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR: Missing firmware files: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing files: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
ERROR: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PortClaim</name>
    <message>
        <source>Another program is using %1. Wait until it has finished, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PortList</name>
    <message>
        <source>Unknown Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No USB serial devices found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No serial devices found</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecoveryToolApp</name>
    <message>
        <source>RECOVER DEVICE
(Erase All + Flash)</source>
        <extracomment>Two lines on a wide button; &quot;Flash&quot; is the verb for writing the firmware.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FLASH FIRMWARE
(Update Only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reboot Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device rebooted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chip Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>recover</source>
        <comment>operation name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>flash</source>
        <comment>operation name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a valid COM port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Config Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No firmware release information found. Please check internet connection and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <extracomment>The firmware version, when the release does not give one.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RECOVERING...</source>
        <extracomment>The pressed action button while its operation runs.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FLASHING...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting %1 operation on %2...
</source>
        <extracomment>%1 is the operation&apos;s name (&quot;recover&quot; or &quot;flash&quot;), %2 the port.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target Version: %1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initializing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation Complete</source>
        <extracomment>Status line at the end of an operation.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Success</source>
        <extracomment>Title of the message at the end of an operation.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <extracomment>Title of the message at the end of an operation.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kestova Utility</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reboot Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Chip ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Screen</source>
        <extracomment>Tools menu: asks the board to clear its own display.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Repair &amp; Firmware Restoration Utility</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware:</source>
        <extracomment>Before the menu of firmware versions to install.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>↻ Refresh</source>
        <extracomment>Small button (80 px) that fetches the list of firmware versions again.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Port:</source>
        <extracomment>Before the menu of serial ports the board may be on.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh Ports</source>
        <extracomment>Button (100 px) that lists the serial ports again.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <extracomment>Screen readers&apos; name for the progress bar.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log</source>
        <extracomment>Screen readers&apos; name for the panel of log lines (a noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready. Connect device via USB.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking for updates...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline — no versions found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not fetch firmware versions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready to flash %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReleaseManager</name>
    <message>
        <source>Connection Failed: Please check your internet connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection Timed Out: Server is unreachable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access Denied: Security token invalid or expired.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote file not found or missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download failed (HTTP %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection lost: received %1 of %2 bytes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access Denied</source>
        <extracomment>Not shown: a word that the translation of &quot;Access Denied: Security token...&quot; contains.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote file</source>
        <extracomment>Not shown: a word that the translation of &quot;Remote file not found...&quot; contains.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection</source>
        <extracomment>Not shown: a word that every translated &quot;Connection ...&quot; message contains, as Qt&apos;s own translated connection errors do.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error downloading: the server sent no response.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error downloading (HTTP %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error fetching versions: SUPABASE_URL is not set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error fetching versions: %1 - %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error fetching versions: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid release info: missing path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading secure asset (%1)...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Theme</name>
    <message>
        <source>Could not use the theme file %1 (%2); using the built-in &quot;blue&quot; theme.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
