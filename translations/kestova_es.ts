<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>ChipId</name>
    <message>
        <source>Reading chip info...</source>
        <translation>Leyendo la información del chip...</translation>
    </message>
    <message>
        <source>Ready.</source>
        <extracomment>Status line: the tool is done and the program waits for the user.</extracomment>
        <translation>Listo.</translation>
    </message>
</context>
<context>
    <name>EsptoolFailures</name>
    <message>
        <source>esptool exited with code %1</source>
        <translation>esptool terminó con el código %1</translation>
    </message>
    <message>
        <source>esptool failed: %1</source>
        <translation>esptool falló: %1</translation>
    </message>
    <message>
        <source>This esptool is older than version 5, which Kestova Utility needs. Install esptool 5 (for example: pipx install esptool) and try again.
</source>
        <translation>Este esptool es anterior a la versión 5, que Kestova Utility necesita. Instale esptool 5 (por ejemplo: pipx install esptool) y vuelva a intentarlo.
</translation>
    </message>
    <message>
        <source>esptool was not found; install esptool 5 or place it next to the program</source>
        <translation>No se encontró esptool; instale esptool 5 o colóquelo junto al programa</translation>
    </message>
</context>
<context>
    <name>EsptoolRunner</name>
    <message>
        <source>esptool was stopped by signal %1</source>
        <translation>esptool fue detenido por la señal %1</translation>
    </message>
    <message>
        <source>esptool stopped unexpectedly (code %1)</source>
        <translation>esptool se detuvo inesperadamente (código %1)</translation>
    </message>
</context>
<context>
    <name>FlashPlan</name>
    <message>
        <source>Acquiring Firmware Files...</source>
        <translation>Obteniendo los archivos de firmware...</translation>
    </message>
    <message>
        <source>Erasing Flash (this may take a while)...</source>
        <translation>Borrando la memoria flash (puede tardar un poco)...</translation>
    </message>
    <message>
        <source>Flashing encrypted firmware...</source>
        <translation>Grabando el firmware cifrado...</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>Operation</name>
    <message>
        <source>Device has been successfully updated.
You may now disconnect it.</source>
        <translation>El dispositivo se ha actualizado correctamente.
Ya puede desconectarlo.</translation>
    </message>
    <message>
        <source>Could not create a private folder for the firmware files: %1</source>
        <translation>No se pudo crear una carpeta privada para los archivos de firmware: %1</translation>
    </message>
    <message>
        <source>Using firmware files:</source>
        <translation>Archivos de firmware utilizados:</translation>
    </message>
    <message>
        <source>
&gt;&gt;&gt; STEP 1: Full Chip Erase...</source>
        <translation>
&gt;&gt;&gt; PASO 1: Borrado completo del chip...</translation>
    </message>
    <message>
        <source>Could not write the blank OTA data: %1</source>
        <translation>No se pudieron escribir los datos OTA vacíos: %1</translation>
    </message>
    <message>
        <source>
&gt;&gt;&gt; STEP: Flashing encrypted firmware...</source>
        <translation>
&gt;&gt;&gt; PASO: Grabando el firmware cifrado...</translation>
    </message>
    <message>
        <source>SUCCESS! Operation complete.</source>
        <translation>¡ÉXITO! Operación completada.</translation>
    </message>
    <message>
        <source>Downloading release: %1</source>
        <translation>Descargando la versión: %1</translation>
    </message>
    <message>
        <source>Unknown</source>
        <extracomment>The firmware version, when the release does not give one.</extracomment>
        <translation>Desconocida</translation>
    </message>
    <message>
        <source>ERROR: Missing firmware files: %1</source>
        <translation>ERROR: Faltan archivos de firmware: %1</translation>
    </message>
    <message>
        <source>Missing files: %1</source>
        <translation>Faltan archivos: %1</translation>
    </message>
    <message>
        <source>
ERROR: %1</source>
        <translation>
ERROR: %1</translation>
    </message>
</context>
<context>
    <name>PortClaim</name>
    <message>
        <source>Another program is using %1. Wait until it has finished, then try again.</source>
        <translation>Otro programa está usando %1. Espere a que termine y vuelva a intentarlo.</translation>
    </message>
</context>
<context>
    <name>PortList</name>
    <message>
        <source>Unknown Device</source>
        <translation>Dispositivo desconocido</translation>
    </message>
    <message>
        <source>No USB serial devices found</source>
        <translation>Sin dispositivos serie USB</translation>
    </message>
    <message>
        <source>No serial devices found</source>
        <translation>Sin dispositivos serie</translation>
    </message>
</context>
<context>
    <name>RecoveryToolApp</name>
    <message>
        <source>RECOVER DEVICE
(Erase All + Flash)</source>
        <extracomment>Two lines on a wide button; &quot;Flash&quot; is the verb for writing the firmware.</extracomment>
        <translation>RECUPERAR DISPOSITIVO
(Borrar todo + grabar)</translation>
    </message>
    <message>
        <source>FLASH FIRMWARE
(Update Only)</source>
        <translation>GRABAR FIRMWARE
(Solo actualizar)</translation>
    </message>
    <message>
        <source>Reboot Failed</source>
        <translation>Error al reiniciar</translation>
    </message>
    <message>
        <source>Device rebooted.</source>
        <translation>Dispositivo reiniciado.</translation>
    </message>
    <message>
        <source>Chip Info</source>
        <translation>Información del chip</translation>
    </message>
    <message>
        <source>recover</source>
        <comment>operation name</comment>
        <translation>recuperar</translation>
    </message>
    <message>
        <source>flash</source>
        <comment>operation name</comment>
        <translation>grabar</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>Error de conexión</translation>
    </message>
    <message>
        <source>Please select a valid COM port.</source>
        <translation>Seleccione un puerto COM válido.</translation>
    </message>
    <message>
        <source>Config Error</source>
        <translation>Error de configuración</translation>
    </message>
    <message>
        <source>No firmware release information found. Please check internet connection and try again.</source>
        <translation>No se encontró información sobre las versiones de firmware. Compruebe la conexión a Internet y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>Unknown</source>
        <extracomment>The firmware version, when the release does not give one.</extracomment>
        <translation>Desconocida</translation>
    </message>
    <message>
        <source>RECOVERING...</source>
        <extracomment>The pressed action button while its operation runs.</extracomment>
        <translation>RECUPERANDO...</translation>
    </message>
    <message>
        <source>FLASHING...</source>
        <translation>GRABANDO...</translation>
    </message>
    <message>
        <source>Starting %1 operation on %2...
</source>
        <extracomment>%1 is the operation&apos;s name (&quot;recover&quot; or &quot;flash&quot;), %2 the port.</extracomment>
        <translation>Iniciando la operación «%1» en %2...
</translation>
    </message>
    <message>
        <source>Target Version: %1
</source>
        <translation>Versión de destino: %1
</translation>
    </message>
    <message>
        <source>Initializing...</source>
        <translation>Iniciando...</translation>
    </message>
    <message>
        <source>Operation Complete</source>
        <extracomment>Status line at the end of an operation.</extracomment>
        <translation>Operación completada</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Ha fallado</translation>
    </message>
    <message>
        <source>Success</source>
        <extracomment>Title of the message at the end of an operation.</extracomment>
        <translation>Éxito</translation>
    </message>
    <message>
        <source>Error</source>
        <extracomment>Title of the message at the end of an operation.</extracomment>
        <translation>Error</translation>
    </message>
    <message>
        <source>Kestova Utility</source>
        <translation>Kestova Utility</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Herramientas</translation>
    </message>
    <message>
        <source>Reboot Device</source>
        <translation>Reiniciar dispositivo</translation>
    </message>
    <message>
        <source>Read Chip ID</source>
        <translation>Leer ID del chip</translation>
    </message>
    <message>
        <source>Clear Screen</source>
        <extracomment>Tools menu: asks the board to clear its own display.</extracomment>
        <translation>Borrar pantalla</translation>
    </message>
    <message>
        <source>System Repair &amp; Firmware Restoration Utility</source>
        <translation>Reparación del sistema y restauración del firmware</translation>
    </message>
    <message>
        <source>Firmware:</source>
        <extracomment>Before the menu of firmware versions to install.</extracomment>
        <translation>Firmware:</translation>
    </message>
    <message>
        <source>↻ Refresh</source>
        <extracomment>Small button (80 px) that fetches the list of firmware versions again.</extracomment>
        <translation>↻ Recargar</translation>
    </message>
    <message>
        <source>Device Port:</source>
        <extracomment>Before the menu of serial ports the board may be on.</extracomment>
        <translation>Puerto del dispositivo:</translation>
    </message>
    <message>
        <source>Refresh Ports</source>
        <extracomment>Button (100 px) that lists the serial ports again.</extracomment>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>Mostrar log</translation>
    </message>
    <message>
        <source>Progress</source>
        <extracomment>Screen readers&apos; name for the progress bar.</extracomment>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>Log</source>
        <extracomment>Screen readers&apos; name for the panel of log lines (a noun).</extracomment>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Ready. Connect device via USB.
</source>
        <translation>Listo. Conecte el dispositivo por USB.
</translation>
    </message>
    <message>
        <source>Hide Log</source>
        <translation>Ocultar log</translation>
    </message>
    <message>
        <source>Checking for updates...</source>
        <translation>Buscando actualizaciones...</translation>
    </message>
    <message>
        <source>Offline — no versions found</source>
        <translation>Sin conexión: sin versiones</translation>
    </message>
    <message>
        <source>Could not fetch firmware versions.</source>
        <translation>No se pudieron obtener las versiones de firmware.</translation>
    </message>
    <message>
        <source>Ready to flash %1</source>
        <translation>Listo para grabar %1</translation>
    </message>
    <message>
        <source>Selected %1</source>
        <translation>Versión seleccionada: %1</translation>
    </message>
</context>
<context>
    <name>ReleaseManager</name>
    <message>
        <source>Connection Failed: Please check your internet connection.</source>
        <translation>Error de conexión: compruebe su conexión a Internet.</translation>
    </message>
    <message>
        <source>Connection Timed Out: Server is unreachable.</source>
        <translation>Tiempo de conexión agotado: el servidor no está accesible.</translation>
    </message>
    <message>
        <source>Access Denied: Security token invalid or expired.</source>
        <translation>Acceso denegado: el token de seguridad no es válido o ha caducado.</translation>
    </message>
    <message>
        <source>Remote file not found or missing</source>
        <translation>No se encontró el archivo remoto o no existe</translation>
    </message>
    <message>
        <source>Download failed (HTTP %1)</source>
        <translation>La descarga falló (HTTP %1)</translation>
    </message>
    <message>
        <source>Connection lost: received %1 of %2 bytes.</source>
        <translation>Se perdió la conexión: se recibieron %1 de %2 bytes.</translation>
    </message>
    <message>
        <source>Access Denied</source>
        <extracomment>Not shown: a word that the translation of &quot;Access Denied: Security token...&quot; contains.</extracomment>
        <translation>Acceso denegado</translation>
    </message>
    <message>
        <source>Remote file</source>
        <extracomment>Not shown: a word that the translation of &quot;Remote file not found...&quot; contains.</extracomment>
        <translation>archivo remoto</translation>
    </message>
    <message>
        <source>Connection</source>
        <extracomment>Not shown: a word that every translated &quot;Connection ...&quot; message contains, as Qt&apos;s own translated connection errors do.</extracomment>
        <translation>conexión</translation>
    </message>
    <message>
        <source>Error downloading: the server sent no response.</source>
        <translation>Error al descargar: el servidor no envió ninguna respuesta.</translation>
    </message>
    <message>
        <source>Error downloading (HTTP %1)</source>
        <translation>Error al descargar (HTTP %1)</translation>
    </message>
    <message>
        <source>Error fetching versions: SUPABASE_URL is not set</source>
        <translation>Error al obtener las versiones: SUPABASE_URL no está definida</translation>
    </message>
    <message>
        <source>Error fetching versions: %1 - %2</source>
        <translation>Error al obtener las versiones: %1 - %2</translation>
    </message>
    <message>
        <source>Error fetching versions: %1</source>
        <translation>Error al obtener las versiones: %1</translation>
    </message>
    <message>
        <source>Invalid release info: missing path</source>
        <translation>Información de versión no válida: falta la ruta</translation>
    </message>
    <message>
        <source>Downloading secure asset (%1)...</source>
        <translation>Descargando archivo protegido (%1)...</translation>
    </message>
</context>
<context>
    <name>Theme</name>
    <message>
        <source>Could not use the theme file %1 (%2); using the built-in &quot;blue&quot; theme.</source>
        <translation>No se pudo usar el archivo de tema %1 (%2); se usa el tema integrado «blue».</translation>
    </message>
    <message>
        <source>not a JSON object</source>
        <translation>no es un objeto JSON</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an object</source>
        <translation>«%1» no es un objeto</translation>
    </message>
    <message>
        <source>%1.%2 is not a colour or a [light, dark] pair</source>
        <translation>%1.%2 no es un color ni un par [claro, oscuro]</translation>
    </message>
</context>
</TS>
