<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>BoardCommands</name>
    <message>
        <source>Reboot failed: %1
</source>
        <translation>Error al reiniciar: %1
</translation>
    </message>
    <message>
        <source>Device rebooted.
</source>
        <translation>Dispositivo reiniciado.
</translation>
    </message>
</context>
<context>
    <name>BoardConsole</name>
    <message>
        <source>Board Console - %1</source>
        <extracomment>The board console&apos;s window title; %1 is the port.</extracomment>
        <translation>Consola de la placa - %1</translation>
    </message>
    <message>
        <source>Board output</source>
        <extracomment>Screen readers&apos; name for the board console&apos;s output (a noun).</extracomment>
        <translation>Salida de la placa</translation>
    </message>
    <message>
        <source>&amp;Command:</source>
        <translation>&amp;Comando:</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Comando</translation>
    </message>
    <message>
        <source>Enter sends it to the board; Up and Down walk the history</source>
        <translation>Intro lo envía a la placa; Arriba y Abajo recorren el historial</translation>
    </message>
    <message>
        <source>&amp;Restart Board</source>
        <translation>&amp;Reiniciar placa</translation>
    </message>
    <message>
        <source>Restart Board</source>
        <translation>Reiniciar placa</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Limpiar</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpiar</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Guardar...</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Guardar...</translation>
    </message>
    <message>
        <source>Port closed: %1. It opens again afterwards.</source>
        <extracomment>A line in the board console; %1 says what the program does with the port.</extracomment>
        <translation>Puerto cerrado: %1. Se abrirá de nuevo después.</translation>
    </message>
    <message>
        <source>Closed for the program</source>
        <translation>Cerrado para el programa</translation>
    </message>
    <message>
        <source>Connected to %1.</source>
        <extracomment>A line in the board console; %1 is the port.</extracomment>
        <translation>Conectado a %1.</translation>
    </message>
    <message>
        <source>Connected</source>
        <extracomment>The board console&apos;s state: the port is open.</extracomment>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>The port %1 is gone (%2). Waiting for the board to come back...</source>
        <extracomment>A line in the board console; %1 is the port, %2 the system&apos;s reason.</extracomment>
        <translation>El puerto %1 ha desaparecido (%2). Esperando a que vuelva la placa...</translation>
    </message>
    <message>
        <source>Waiting for the board</source>
        <translation>Esperando a la placa</translation>
    </message>
    <message>
        <source>Save Failed</source>
        <translation>No se pudo guardar</translation>
    </message>
    <message>
        <source>The console could not be saved to %1: %2. Choose another place and try again.</source>
        <translation>No se pudo guardar la consola en %1: %2. Elija otro lugar e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>The board was not restarted: its port is not open.</source>
        <translation>La placa no se reinició: su puerto no está abierto.</translation>
    </message>
    <message>
        <source>The board&apos;s start-up after the write:</source>
        <extracomment>A line in the board console, above what the board said as it started.</extracomment>
        <translation>El arranque de la placa después de la escritura:</translation>
    </message>
    <message>
        <source>Not sent, as the board&apos;s port is not open: %1</source>
        <extracomment>A line in the board console; %1 is the command typed.</extracomment>
        <translation>No enviado, porque el puerto de la placa no está abierto: %1</translation>
    </message>
</context>
<context>
    <name>BoardInfo</name>
    <message>
        <source>The board started %1.</source>
        <extracomment>%1 is the version the board named.</extracomment>
        <translation>La placa arrancó %1.</translation>
    </message>
    <message>
        <source>The board does not start.</source>
        <translation>La placa no arranca.</translation>
    </message>
    <message>
        <source>Could not listen to the board: %1</source>
        <extracomment>%1 is the system&apos;s reason.</extracomment>
        <translation>No se pudo escuchar a la placa: %1</translation>
    </message>
    <message>
        <source>Nothing was heard from the board as it restarted. Firmware that keeps its console elsewhere is normal; otherwise check that this port is the board&apos;s.</source>
        <translation>No se oyó nada de la placa al reiniciarse. Es normal en un firmware que tiene su consola en otro lugar; si no, compruebe que este puerto es el de la placa.</translation>
    </message>
    <message>
        <source>The board&apos;s start-up named no version. Firmware that keeps its console elsewhere is normal.</source>
        <translation>El arranque de la placa no nombró ninguna versión. Es normal en un firmware que tiene su consola en otro lugar.</translation>
    </message>
    <message>
        <source>Version</source>
        <extracomment>Board Info: the firmware version the board runs.</extracomment>
        <translation>Versión</translation>
    </message>
    <message>
        <source>Project</source>
        <extracomment>Board Info: the firmware&apos;s project name as the board prints it.</extracomment>
        <translation>Proyecto</translation>
    </message>
    <message>
        <source>ESP-IDF</source>
        <translation>ESP-IDF</translation>
    </message>
    <message>
        <source>Compiled</source>
        <extracomment>Board Info: when the running firmware was built.</extracomment>
        <translation>Compilado</translation>
    </message>
    <message>
        <source>Reset reason</source>
        <extracomment>Board Info: why the chip last restarted, as its ROM names it.</extracomment>
        <translation>Motivo del reinicio</translation>
    </message>
    <message>
        <source>This board runs the newest release, %1.</source>
        <extracomment>%1 is a version, such as 1.5.0.</extracomment>
        <translation>Esta placa tiene la versión más reciente, %1.</translation>
    </message>
    <message>
        <source>This board runs %1. %2 is newer.</source>
        <extracomment>%1 is the version the board runs, %2 a release&apos;s label such as &quot;v1.5.0 (beta)&quot;.</extracomment>
        <translation>Esta placa tiene %1. %2 es más reciente.</translation>
    </message>
    <message>
        <source>This board runs %1, a version that is not in the catalogue.</source>
        <extracomment>%1 is the version the board runs.</extracomment>
        <translation>Esta placa tiene %1, una versión que no está en el catálogo.</translation>
    </message>
    <message>
        <source>%1 is newer.</source>
        <extracomment>After &quot;This board runs ..., a version that is not in the catalogue.&quot;; %1 is a release&apos;s label.</extracomment>
        <translation>%1 es más reciente.</translation>
    </message>
    <message>
        <source>This board runs %1. The firmware releases could not be loaded to compare it with them.</source>
        <extracomment>%1 is the version the board runs.</extracomment>
        <translation>Esta placa tiene %1. No se pudieron cargar las versiones del firmware para compararla con ellas.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A fact in Board Info: %1 is its label, %2 its value.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Board on %1 runs %2.</source>
        <extracomment>Status line; %1 is the port, %2 the version the board runs.</extracomment>
        <translation>La placa en %1 tiene %2.</translation>
    </message>
    <message>
        <source>Board on %1 does not start.</source>
        <extracomment>Status line; %1 is the port.</extracomment>
        <translation>La placa en %1 no arranca.</translation>
    </message>
    <message>
        <source>Board on %1 waits in its download mode.</source>
        <extracomment>Status line; %1 is the port.</extracomment>
        <translation>La placa en %1 espera en su modo de descarga.</translation>
    </message>
    <message>
        <source>Board on %1 named no version.</source>
        <extracomment>Status line; %1 is the port.</extracomment>
        <translation>La placa en %1 no nombró ninguna versión.</translation>
    </message>
    <message>
        <source>Reading the board&apos;s start-up...</source>
        <translation>Leyendo el arranque de la placa...</translation>
    </message>
    <message>
        <source>Ready.</source>
        <extracomment>Status line: the reading is done and the program waits for the user.</extracomment>
        <translation>Listo.</translation>
    </message>
</context>
<context>
    <name>BoardLogs</name>
    <message>
        <source>Could not make the log folder %1; choose a folder you may write to.</source>
        <translation>No se pudo crear la carpeta de logs %1; elija una carpeta en la que pueda escribir.</translation>
    </message>
    <message>
        <source>Could not write the log file %1: %2</source>
        <translation>No se pudo escribir el archivo de log %1: %2</translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation>no es un archivo normal</translation>
    </message>
</context>
<context>
    <name>BoardRecord</name>
    <message>
        <source>Could not write the record file %1: %2. Choose a file you may write to, on a disk with room.</source>
        <extracomment>%1 is the record file, %2 the system&apos;s reason.</extracomment>
        <translation>No se pudo escribir el archivo de registro %1: %2. Elija un archivo en el que pueda escribir, en un disco con espacio.</translation>
    </message>
    <message>
        <source>Could not save the record file %1 to the disk. Check that the disk is still there and not full.</source>
        <extracomment>%1 is the record file.</extracomment>
        <translation>No se pudo guardar el archivo de registro %1 en el disco. Compruebe que el disco sigue ahí y no está lleno.</translation>
    </message>
</context>
<context>
    <name>CatalogueSignature</name>
    <message>
        <source>it was made with the key %1, which is not among the keys in RELEASE_PUBLIC_KEY</source>
        <translation>se hizo con la clave %1, que no está entre las claves de RELEASE_PUBLIC_KEY</translation>
    </message>
    <message>
        <source>it does not match the catalogue&apos;s contents</source>
        <translation>no coincide con el contenido del catálogo</translation>
    </message>
    <message>
        <source>its trusted comment is not the one that was signed</source>
        <translation>su comentario de confianza no es el que se firmó</translation>
    </message>
    <message>
        <source>its trusted comment does not say which file was signed and when (the maker must sign with minisign&apos;s own trusted comment)</source>
        <translation>su comentario de confianza no dice qué archivo se firmó ni cuándo (el fabricante debe firmar con el comentario de confianza propio de minisign)</translation>
    </message>
    <message>
        <source>it was made for the file &quot;%1&quot;, not for &quot;%2&quot;</source>
        <extracomment>%1 is the file the signature was made for, %2 the catalogue&apos;s name.</extracomment>
        <translation>se hizo para el archivo «%1», no para «%2»</translation>
    </message>
    <message>
        <source>it was made on %1, before %2, the earliest this program accepts: it may be an old catalogue served again</source>
        <extracomment>%1 is the day the signature was made, %2 the earliest day this program takes.</extracomment>
        <translation>se hizo el %1, antes del %2, el primer día que este programa acepta: puede ser un catálogo antiguo servido de nuevo</translation>
    </message>
    <message>
        <source>Note: the releases were not checked. No maker&apos;s key is set (RELEASE_PUBLIC_KEY), so this release is written as the store serves it.</source>
        <translation>Nota: las versiones no se comprobaron. No hay ninguna clave del fabricante (RELEASE_PUBLIC_KEY), así que esta versión se escribe tal como la sirve el almacén.</translation>
    </message>
</context>
<context>
    <name>CheckCommand</name>
    <message>
        <source>not set</source>
        <translation>no definida</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>vacía</translation>
    </message>
    <message>
        <source>set, %1 characters, fingerprint %2</source>
        <extracomment>A secret setting, never shown: %1 is its length, %2 a short fingerprint of it.</extracomment>
        <translation>definida, %1 caracteres, huella %2</translation>
    </message>
    <message>
        <source>from the environment</source>
        <extracomment>Where a setting came from: the process environment.</extracomment>
        <translation>del entorno</translation>
    </message>
    <message>
        <source>from .env</source>
        <extracomment>Where a setting came from: the settings file.</extracomment>
        <translation>de .env</translation>
    </message>
    <message>
        <source>the default</source>
        <extracomment>Where a setting came from: the program&apos;s own default.</extracomment>
        <translation>el valor predeterminado</translation>
    </message>
    <message>
        <source>verified with the maker&apos;s key</source>
        <translation>verificada con la clave del fabricante</translation>
    </message>
    <message>
        <source>refused: the catalogue does not carry the maker&apos;s signature</source>
        <translation>rechazada: el catálogo no lleva la firma del fabricante</translation>
    </message>
    <message>
        <source>not checked: the catalogue could not be fetched</source>
        <translation>sin comprobar: no se pudo obtener el catálogo</translation>
    </message>
    <message>
        <source>not checked: RELEASE_PUBLIC_KEY is not set</source>
        <translation>sin comprobar: RELEASE_PUBLIC_KEY no está definida</translation>
    </message>
    <message>
        <source>Could not verify that the firmware releases are the maker&apos;s (RELEASE_PUBLIC_KEY), so none are offered. Tell the maker.</source>
        <translation>No se pudo verificar que las versiones de firmware sean del fabricante (RELEASE_PUBLIC_KEY), así que no se ofrece ninguna. Avise al fabricante.</translation>
    </message>
    <message>
        <source>No kestova one board is plugged in. Plug it in with a cable that carries data, straight into the computer.</source>
        <translation>No hay ninguna placa kestova one conectada. Conéctela directamente al ordenador con un cable de datos.</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programa</translation>
    </message>
    <message>
        <source>Base directory</source>
        <translation>Directorio base</translation>
    </message>
    <message>
        <source>read</source>
        <translation>leído</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>no existe</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <extracomment>%1 is the system&apos;s reason.</extracomment>
        <translation>no se puede leer: %1</translation>
    </message>
    <message>
        <source>Settings file</source>
        <translation>Archivo de configuración</translation>
    </message>
    <message>
        <source>a link to %1</source>
        <translation>un enlace a %1</translation>
    </message>
    <message>
        <source>version %1</source>
        <extracomment>%1 is esptool&apos;s version.</extracomment>
        <translation>versión %1</translation>
    </message>
    <message>
        <source>version unknown</source>
        <translation>versión desconocida</translation>
    </message>
    <message>
        <source>bundled with the program</source>
        <translation>incluido con el programa</translation>
    </message>
    <message>
        <source>not bundled</source>
        <translation>no incluido</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>no encontrado</translation>
    </message>
    <message>
        <source>the catalogue was refused</source>
        <translation>el catálogo fue rechazado</translation>
    </message>
    <message>
        <source>%1 releases offered, the default %2</source>
        <extracomment>%1 is how many releases the catalogue offers, %2 the one chosen by default.</extracomment>
        <translation>%1 versiones ofrecidas, la predeterminada %2</translation>
    </message>
    <message>
        <source>Store</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Firma</translation>
    </message>
    <message>
        <source>Ports</source>
        <translation>Puertos</translation>
    </message>
    <message>
        <source>the board</source>
        <translation>la placa</translation>
    </message>
    <message>
        <source>this user may open it</source>
        <translation>este usuario puede abrirlo</translation>
    </message>
    <message>
        <source>this user may not open it</source>
        <translation>este usuario no puede abrirlo</translation>
    </message>
    <message>
        <source>Access rule</source>
        <translation>Regla de acceso</translation>
    </message>
    <message>
        <source>installed: %1</source>
        <translation>instalada: %1</translation>
    </message>
    <message>
        <source>not installed</source>
        <translation>no instalada</translation>
    </message>
    <message>
        <source>A flash could go ahead.</source>
        <translation>Se podría grabar el firmware.</translation>
    </message>
    <message>
        <source>A flash could not go ahead:</source>
        <translation>No se podría grabar el firmware:</translation>
    </message>
    <message>
        <source>not asked: %1</source>
        <extracomment>%1 is why: a setting is missing, or the settings file cannot be read.</extracomment>
        <translation>sin consultar: %1</translation>
    </message>
    <message>
        <source>the catalogue could not be fetched: %1</source>
        <extracomment>%1 is what the store or the network answered, and who can put it right.</extracomment>
        <translation>no se pudo obtener el catálogo: %1</translation>
    </message>
</context>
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
    <name>CommandLine</name>
    <message>
        <source>List the serial ports as the window does, boards first.</source>
        <translation>Lista los puertos serie como la ventana, con las placas primero.</translation>
    </message>
    <message>
        <source>List the firmware releases; the default one is marked.</source>
        <translation>Lista las versiones de firmware; la predeterminada está marcada.</translation>
    </message>
    <message>
        <source>Write a release over what the boards hold, on all boards at once.</source>
        <translation>Graba una versión sobre el contenido de las placas, en todas a la vez.</translation>
    </message>
    <message>
        <source>Erase the boards&apos; flash, then write a release, on all boards at once.</source>
        <translation>Borra la memoria flash de las placas y luego graba una versión, en todas a la vez.</translation>
    </message>
    <message>
        <source>Show what the flashing tool reads from the chip on one port.</source>
        <translation>Muestra lo que la herramienta de grabación lee del chip en un puerto.</translation>
    </message>
    <message>
        <source>Restart the board on one port through its control lines.</source>
        <translation>Reinicia la placa de un puerto mediante sus líneas de control.</translation>
    </message>
    <message>
        <source>%1: %2
Run &quot;%3 --help&quot; for how to use it.
</source>
        <extracomment>%1 is the program, %2 what is wrong, %3 the command to run for help.</extracomment>
        <translation>%1: %2
Ejecute «%3 --help» para ver cómo usarlo.
</translation>
    </message>
    <message>
        <source>Usage: %1 COMMAND [options]
Restores or updates the firmware of kestova one boards without a window, on several boards at once.

Commands:
</source>
        <extracomment>The program&apos;s help; keep COMMAND and [options] as they are, as the line breaks.</extracomment>
        <translation>Uso: %1 COMMAND [options]
Restaura o actualiza el firmware de placas kestova one sin ventana, en varias placas a la vez.

Comandos:
</translation>
    </message>
    <message>
        <source>
Run &quot;%1 COMMAND --help&quot; for a command&apos;s options.
Exit status: 0 every board succeeded, 1 a board failed, 2 usage or configuration error, 130 interrupted.
</source>
        <extracomment>The end of the program&apos;s help; keep COMMAND and the numbers.</extracomment>
        <translation>
Ejecute «%1 COMMAND --help» para ver las opciones de un comando.
Estado de salida: 0 todas las placas correctas, 1 una placa falló, 2 error de uso o de configuración, 130 interrumpido.
</translation>
    </message>
    <message>
        <source>a command is needed</source>
        <translation>se necesita un comando</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Muestra esta ayuda.</translation>
    </message>
    <message>
        <source>Write JSON for machines instead of text.</source>
        <translation>Escribe JSON para máquinas en lugar de texto.</translation>
    </message>
    <message>
        <source>The board&apos;s serial port, e.g. /dev/ttyACM0 or COM5.</source>
        <translation>El puerto serie de la placa, p. ej. /dev/ttyACM0 o COM5.</translation>
    </message>
    <message>
        <source>The release to write, as &quot;versions&quot; lists it (v1.4.2) or as a version (1.4.2). Default: the release the window chooses.</source>
        <extracomment>&quot;versions&quot; is the command&apos;s name; keep it.</extracomment>
        <translation>La versión que se graba, tal como la lista «versions» (v1.4.2) o como número de versión (1.4.2). Predeterminada: la versión que elige la ventana.</translation>
    </message>
    <message>
        <source>Write each board&apos;s full tool output to a file per port in this folder.</source>
        <translation>Escribe la salida completa de la herramienta de cada placa en un archivo por puerto en esta carpeta.</translation>
    </message>
    <message>
        <source>Usage: %1
%2

%3</source>
        <extracomment>A command&apos;s help: its usage line, what it does, then its options.</extracomment>
        <translation>Uso: %1
%2

%3</translation>
    </message>
    <message>
        <source>unexpected argument &quot;%1&quot;</source>
        <translation>argumento inesperado «%1»</translation>
    </message>
    <message>
        <source>--port needs a device name</source>
        <translation>--port necesita un nombre de dispositivo</translation>
    </message>
    <message>
        <source>name exactly one --port</source>
        <translation>indique exactamente un --port</translation>
    </message>
    <message>
        <source>--log-dir needs a folder</source>
        <translation>--log-dir necesita una carpeta</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>comando desconocido «%1»</translation>
    </message>
    <message>
        <source>Show what the board on one port says and send it the lines typed, until Ctrl+C or the end of input.</source>
        <translation>Muestra lo que dice la placa de un puerto y le envía las líneas escritas, hasta Ctrl+C o el fin de la entrada.</translation>
    </message>
    <message>
        <source>Do not restart each board after its write to hear whether it starts.</source>
        <translation>No reiniciar cada placa tras escribirla para oír si arranca.</translation>
    </message>
    <message>
        <source>Every port named &quot;kestova one&quot;: any ESP32-C6 in USB Serial/JTAG mode is. Lists them with their serial numbers and asks before writing.</source>
        <translation>Todos los puertos llamados «kestova one»: lo es cualquier ESP32-C6 en modo USB Serial/JTAG. Los enumera con sus números de serie y pregunta antes de grabar.</translation>
    </message>
    <message>
        <source>Write to the boards --all-boards finds without asking; needed where nobody can answer (no terminal).</source>
        <translation>Grabar en las placas que encuentra --all-boards sin preguntar; necesario donde nadie puede responder (sin terminal).</translation>
    </message>
    <message>
        <source>give %1 only once</source>
        <extracomment>%1 is the option, such as --version.</extracomment>
        <translation>indique %1 una sola vez</translation>
    </message>
    <message>
        <source>Station mode: write every board as it is plugged in, until Ctrl+C. Needs --yes.</source>
        <translation>Modo estación: grabar cada placa en cuanto se conecta, hasta Ctrl+C. Necesita --yes.</translation>
    </message>
    <message>
        <source>Add a line per finished board to this file: CSV when its name ends in .csv, else JSON Lines.</source>
        <translation>Añadir una línea por cada placa terminada a este archivo: CSV si su nombre termina en .csv; si no, JSON Lines.</translation>
    </message>
    <message>
        <source>--watch takes every board plugged in; leave out --port and --all-boards</source>
        <translation>--watch toma cada placa que se conecta; omita --port y --all-boards</translation>
    </message>
    <message>
        <source>--watch writes every board plugged in without asking: give --yes as well</source>
        <translation>--watch graba cada placa conectada sin preguntar: indique también --yes</translation>
    </message>
    <message>
        <source>name the boards with --port, give --all-boards, or --watch</source>
        <translation>indique las placas con --port, o use --all-boards o --watch</translation>
    </message>
    <message>
        <source>--record needs a file</source>
        <translation>--record necesita un archivo</translation>
    </message>
    <message>
        <source>Restart the board on one port and show the version it runs and what else its start-up says, compared with the catalogue. Writes nothing.</source>
        <translation>Reiniciar la placa de un puerto y mostrar la versión que tiene y lo que dice su arranque, comparado con el catálogo. No escribe nada.</translation>
    </message>
    <message>
        <source>Restart each board before its write to read the version it runs, for the record&apos;s previous_version.</source>
        <translation>Reiniciar cada placa antes de escribirla para leer la versión que tiene, para previous_version del registro.</translation>
    </message>
    <message>
        <source>Show what a run would use (settings, esptool, store, ports) and whether a flash could go ahead.</source>
        <translation>Muestra lo que usaría una ejecución (configuración, esptool, almacén, puertos) y si se podría grabar el firmware.</translation>
    </message>
</context>
<context>
    <name>ConsoleView</name>
    <message>
        <source>&amp;Copy</source>
        <extracomment>The board console&apos;s context menu: copies the selected text.</extracomment>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Seleccionar &amp;todo</translation>
    </message>
</context>
<context>
    <name>DeviceNode</name>
    <message>
        <source>Waiting for the board to come back on %1...</source>
        <translation>Esperando a que la placa vuelva a aparecer en %1...</translation>
    </message>
    <message>
        <source>The board was not found again on %1 after it restarted. Unplug it, plug it back in, and then press %2.</source>
        <extracomment>%2 is the name of the control that starts the operation again (&quot;Recover Device&quot;, &quot;Read Chip ID&quot;).</extracomment>
        <translation>No se volvió a encontrar la placa en %1 tras reiniciarse. Desconéctela, vuelva a conectarla y pulse «%2».</translation>
    </message>
    <message>
        <source>Recover Device</source>
        <extracomment>The first line of the window&apos;s RECOVER DEVICE button; use that button&apos;s translation.</extracomment>
        <translation>Recuperar dispositivo</translation>
    </message>
    <message>
        <source>Read Chip ID</source>
        <extracomment>The Tools menu&apos;s entry; use its translation.</extracomment>
        <translation>Leer ID del chip</translation>
    </message>
    <message>
        <source>The board was not found again on %1 after it restarted. Unplug it, plug it back in, and then run %2 again.</source>
        <extracomment>%2 is kestova-flash&apos;s command that starts the work again (&quot;recover&quot;, &quot;chip-id&quot;); keep it as it is.</extracomment>
        <translation>No se volvió a encontrar la placa en %1 tras reiniciarse. Desconéctela, vuelva a conectarla y ejecute %2 de nuevo.</translation>
    </message>
    <message>
        <source>Another board (serial number %2) is on %1 now, not the board this started on (serial number %3). Nothing was done to the other board. Plug in the board you meant, and then run %4 again.</source>
        <extracomment>%1 is the port, %2 and %3 USB serial numbers, %4 kestova-flash&apos;s command that starts the work again (&quot;recover&quot;); keep it as it is.</extracomment>
        <translation>En %1 hay ahora otra placa (número de serie %2), no la placa con la que empezó esto (número de serie %3). No se ha hecho nada en la otra placa. Conecte la placa que quería y luego ejecute %4 de nuevo.</translation>
    </message>
    <message>
        <source>Another board (serial number %2) is on %1 now, not the board this started on (serial number %3). Nothing was done to the other board. Plug in the board you meant, choose it, and then press %4.</source>
        <extracomment>%1 is the port, %2 and %3 USB serial numbers, %4 the name of the control that starts the operation again (&quot;Recover Device&quot;).</extracomment>
        <translation>En %1 hay ahora otra placa (número de serie %2), no la placa con la que empezó esto (número de serie %3). No se ha hecho nada en la otra placa. Conecte la placa que quería, elíjala y luego pulse %4.</translation>
    </message>
    <message>
        <source>The board came back as %1.</source>
        <extracomment>%1 is the port the board is reached by now, e.g. /dev/ttyACM1.</extracomment>
        <translation>La placa ha vuelto como %1.</translation>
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
    <name>FailureAdvice</name>
    <message>
        <source>The board did not answer. Use a data cable plugged straight into the computer, hold BOOT while plugging the board in, then try again.</source>
        <translation>La placa no respondió. Use un cable de datos conectado directamente al ordenador, mantenga pulsado BOOT mientras conecta la placa y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>You may not open this port. On Linux, install the board&apos;s access rule (see the README) and replug the board, or join the dialout group and log out and in again.</source>
        <translation>No tiene permiso para abrir este puerto. En Linux, instale la regla de acceso de la placa (consulte el README) y vuelva a conectar la placa, o únase al grupo dialout y cierre la sesión y vuelva a iniciarla.</translation>
    </message>
    <message>
        <source>Another program is using this port. Close other programs that use it (serial monitors, other flashers) and try again.</source>
        <translation>Otro programa está usando este puerto. Cierre los programas que lo usen (monitores serie, otros grabadores) y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>The port is gone: the board was unplugged or reset. Replug it and try again.</source>
        <translation>El puerto ha desaparecido: la placa se desconectó o se reinició. Vuelva a conectarla e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>The device on this port is not a kestova one. Choose the board&apos;s port and try again.</source>
        <translation>El dispositivo de este puerto no es una kestova one. Elija el puerto de la placa y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>This board cannot take the maker&apos;s encrypted firmware, and its eFuses cannot be changed from here. Please contact the maker.</source>
        <translation>Esta placa no admite el firmware cifrado del fabricante y sus eFuses no se pueden cambiar desde aquí. Póngase en contacto con el fabricante.</translation>
    </message>
    <message>
        <source>The connection to the board dropped. Check the cable and hub, plug the board straight into the computer, then run Recover Device.</source>
        <extracomment>&quot;Recover Device&quot; is the first line of the window&apos;s RECOVER DEVICE button; use that button&apos;s translation.</extracomment>
        <translation>Se perdió la conexión con la placa. Compruebe el cable y el hub, conecte la placa directamente al ordenador y ejecute «Recuperar dispositivo».</translation>
    </message>
    <message>
        <source>This esptool is older than version 5, which Kestova Utility needs. Install esptool 5 (for example: pipx install esptool) and try again.</source>
        <translation>Este esptool es anterior a la versión 5, que Kestova Utility necesita. Instale esptool 5 (por ejemplo: pipx install esptool) y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>The connection to the board dropped. Check the cable and hub, plug the board straight into the computer, then run recover again.</source>
        <extracomment>&quot;recover&quot; is kestova-flash&apos;s command; keep it.</extracomment>
        <translation>Se perdió la conexión con la placa. Compruebe el cable y el hub, conecte la placa directamente al ordenador y ejecute recover de nuevo.</translation>
    </message>
    <message>
        <source>Run recover on it again. If the board still does not start, choose another release with --version or contact the maker.</source>
        <extracomment>&quot;recover&quot; is kestova-flash&apos;s command and --version its option; keep them.</extracomment>
        <translation>Vuelva a ejecutar recover en ella. Si la placa sigue sin arrancar, elija otra versión con --version o contacte con el fabricante.</translation>
    </message>
    <message>
        <source>Run Recover Device again. If the board still does not start, choose another release or contact the maker.</source>
        <extracomment>&quot;Recover Device&quot; is the first line of the window&apos;s RECOVER DEVICE button; use that button&apos;s translation.</extracomment>
        <translation>Vuelva a ejecutar Recuperar dispositivo. Si la placa sigue sin arrancar, elija otra versión o contacte con el fabricante.</translation>
    </message>
    <message>
        <source>The board waits in its download mode: release its BOOT button, then unplug the board and plug it in again.</source>
        <translation>La placa espera en su modo de descarga: suelte su botón BOOT, desconecte la placa y vuelva a conectarla.</translation>
    </message>
    <message>
        <source>You may not open this port, though the board&apos;s access rule is installed. Replug the board, then log out and in again. A remote session has no seat: there, join the group that owns the port (ls -l shows it; dialout on Debian) and log out and in again.</source>
        <translation>No tiene permiso para abrir este puerto, aunque la regla de acceso de la placa está instalada. Vuelva a conectar la placa y luego cierre la sesión y vuelva a iniciarla. Una sesión remota no tiene puesto (seat): en ella, únase al grupo propietario del puerto (ls -l lo muestra; dialout en Debian) y cierre la sesión y vuelva a iniciarla.</translation>
    </message>
</context>
<context>
    <name>FlashCommand</name>
    <message>
        <source>There is no release &quot;%1&quot;. The releases are: %2.
</source>
        <translation>No existe la versión «%1». Las versiones son: %2.
</translation>
    </message>
    <message>
        <source>No kestova one board is connected. Connect the boards by USB, or name their ports with --port.
</source>
        <translation>No hay ninguna placa kestova one conectada. Conecte las placas por USB o indique sus puertos con --port.
</translation>
    </message>
    <message>
        <source>No serial port %1.</source>
        <translation>No existe el puerto serie %1.</translation>
    </message>
    <message>
        <source>%1 and %2 are the same board. Name each board once.</source>
        <extracomment>%1 and %2 are two ports that lead to one board.</extracomment>
        <translation>%1 y %2 son la misma placa. Indique cada placa una sola vez.</translation>
    </message>
    <message>
        <source>Boards found:</source>
        <extracomment>Heading of the list of boards that --all-boards found.</extracomment>
        <translation>Placas encontradas:</translation>
    </message>
    <message>
        <source>no serial number</source>
        <extracomment>In the list of boards found, for a port that reports no serial number.</extracomment>
        <translation>sin número de serie</translation>
    </message>
    <message>
        <source>Erase this board and write %1 to it? [y/N] </source>
        <translation>¿Borrar esta placa y grabar %1 en ella? [s/N] </translation>
    </message>
    <message>
        <source>Erase these %2 boards and write %1 to them? [y/N] </source>
        <translation>¿Borrar estas %2 placas y grabar %1 en ellas? [s/N] </translation>
    </message>
    <message>
        <source>Write %1 to this board? [y/N] </source>
        <translation>¿Grabar %1 en esta placa? [s/N] </translation>
    </message>
    <message>
        <source>Write %1 to these %2 boards? [y/N] </source>
        <translation>¿Grabar %1 en estas %2 placas? [s/N] </translation>
    </message>
    <message>
        <source>y/yes</source>
        <extracomment>The answers that agree to the question above, separated by &quot;/&quot;; &quot;y/yes&quot; stay valid too.</extracomment>
        <translation>s/sí/si</translation>
    </message>
    <message>
        <source>&quot;%1&quot; names several releases: %2. Name one of them by its label.
</source>
        <translation>«%1» designa varias versiones: %2. Indique una de ellas por su etiqueta.
</translation>
    </message>
    <message>
        <source>Nobody can be asked here: give --yes to write to these boards.
</source>
        <translation>Aquí no se puede preguntar a nadie: indique --yes para grabar en estas placas.
</translation>
    </message>
    <message>
        <source>Nothing was written.
</source>
        <translation>No se ha grabado nada.
</translation>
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
    <message>
        <source>Checking that the board starts...</source>
        <translation>Comprobando que la placa arranca...</translation>
    </message>
</context>
<context>
    <name>FlashSession</name>
    <message>
        <source>downloaded</source>
        <extracomment>The release&apos;s state once its images are downloaded and checked.</extracomment>
        <translation>descargada</translation>
    </message>
</context>
<context>
    <name>ListingCommands</name>
    <message>
        <source>(default)</source>
        <extracomment>After the release that is written when none is named.</extracomment>
        <translation>(predeterminada)</translation>
    </message>
    <message>
        <source>The catalogue is signed with the maker&apos;s key (verified).
</source>
        <translation>El catálogo está firmado con la clave del fabricante (verificado).
</translation>
    </message>
    <message>
        <source>The catalogue&apos;s signature was not checked: RELEASE_PUBLIC_KEY is not set.
</source>
        <translation>La firma del catálogo no se comprobó: RELEASE_PUBLIC_KEY no está configurada.
</translation>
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
    <name>Minisign</name>
    <message>
        <source>entry %1 of RELEASE_PUBLIC_KEY is not a minisign public key (the line that begins with &quot;RW&quot; in the maker&apos;s .pub file)</source>
        <translation>la entrada %1 de RELEASE_PUBLIC_KEY no es una clave pública de minisign (la línea que empieza por «RW» en el archivo .pub del fabricante)</translation>
    </message>
    <message>
        <source>it is far longer than a signature</source>
        <translation>es mucho más larga que una firma</translation>
    </message>
    <message>
        <source>it does not begin with minisign&apos;s comment line</source>
        <translation>no empieza con la línea de comentario de minisign</translation>
    </message>
    <message>
        <source>its signature line is unreadable</source>
        <translation>su línea de firma es ilegible</translation>
    </message>
    <message>
        <source>it uses a signature algorithm this program does not know</source>
        <translation>usa un algoritmo de firma que este programa no conoce</translation>
    </message>
    <message>
        <source>its trusted comment line is missing</source>
        <translation>falta su línea de comentario de confianza</translation>
    </message>
    <message>
        <source>its global signature line is missing or unreadable</source>
        <translation>su línea de firma global falta o es ilegible</translation>
    </message>
</context>
<context>
    <name>MonitorCommand</name>
    <message>
        <source>Connected to %1. Ctrl+C ends.
</source>
        <extracomment>%1 is the port.</extracomment>
        <translation>Conectado a %1. Ctrl+C termina.
</translation>
    </message>
    <message>
        <source>The port %1 is gone (%2). Waiting for the board to come back...
</source>
        <extracomment>%1 is the port, %2 the system&apos;s reason.</extracomment>
        <translation>El puerto %1 ha desaparecido (%2). Esperando a que vuelva la placa...
</translation>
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
    <message>
        <source>
&gt;&gt;&gt; STEP: Checking that the board starts...</source>
        <translation>
&gt;&gt;&gt; PASO: Comprobando que la placa arranca...</translation>
    </message>
    <message>
        <source>The board said:</source>
        <translation>La placa dijo:</translation>
    </message>
    <message>
        <source>The board started %1.</source>
        <translation>La placa arrancó %1.</translation>
    </message>
    <message>
        <source>The board started %1, not the release written (%2).</source>
        <extracomment>%1 is the version the board named, %2 the release&apos;s.</extracomment>
        <translation>La placa arrancó %1, no la versión escrita (%2).</translation>
    </message>
    <message>
        <source>The release was written, but the board does not start.</source>
        <translation>La versión se escribió, pero la placa no arranca.</translation>
    </message>
    <message>
        <source>Could not listen to the board: %1</source>
        <translation>No se pudo escuchar a la placa: %1</translation>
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
    <name>ProgressOutput</name>
    <message>
        <source>Starting %1 of %2 on %3</source>
        <extracomment>%1 is the command&apos;s name (flash or recover), %2 the release, %3 the ports.</extracomment>
        <translation>Iniciando %1 de %2 en %3</translation>
    </message>
    <message>
        <source>release: %1</source>
        <extracomment>A line on the release&apos;s download: &quot;release: downloaded&quot;.</extracomment>
        <translation>versión: %1</translation>
    </message>
    <message>
        <source>starting</source>
        <extracomment>The run&apos;s state before anything happened, after the release&apos;s name.</extracomment>
        <translation>iniciando</translation>
    </message>
    <message>
        <source>waiting for the download</source>
        <translation>esperando la descarga</translation>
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
    <message>
        <source>No Device</source>
        <translation>Sin dispositivo</translation>
    </message>
    <message>
        <source>Select a port first.</source>
        <translation>Seleccione primero un puerto.</translation>
    </message>
    <message>
        <source>Save Log</source>
        <extracomment>The save dialog&apos;s title.</extracomment>
        <translation>Guardar log</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <extracomment>The save dialog&apos;s file types; keep the patterns.</extracomment>
        <translation>Archivos de texto (*.txt);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Save Log Failed</source>
        <translation>Error al guardar el log</translation>
    </message>
    <message>
        <source>The log could not be saved to %1: %2. Choose another place and try again.</source>
        <translation>No se pudo guardar el log en %1: %2. Elija otra ubicación y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>Save Log...</source>
        <translation>Guardar log...</translation>
    </message>
    <message>
        <source>the program restarts the board</source>
        <extracomment>Why the board console closed its port: &quot;Port closed: %1.&quot;</extracomment>
        <translation>el programa reinicia la placa</translation>
    </message>
    <message>
        <source>the program reads the chip&apos;s identification</source>
        <extracomment>Why the board console closed its port: &quot;Port closed: %1.&quot;</extracomment>
        <translation>el programa lee la identificación del chip</translation>
    </message>
    <message>
        <source>the program clears the board&apos;s screen</source>
        <extracomment>Why the board console closed its port: &quot;Port closed: %1.&quot;</extracomment>
        <translation>el programa limpia la pantalla de la placa</translation>
    </message>
    <message>
        <source>the program writes a release to the board</source>
        <extracomment>Why the board console closed its port: &quot;Port closed: %1.&quot;</extracomment>
        <translation>el programa escribe una versión en la placa</translation>
    </message>
    <message>
        <source>Board Console...</source>
        <translation>Consola de la placa...</translation>
    </message>
    <message>
        <source>Not verified — no versions offered</source>
        <translation>Sin verificar: sin versiones</translation>
    </message>
    <message>
        <source>Could not verify that the firmware releases are the maker&apos;s, so none are offered. Tell the maker.</source>
        <translation>No se pudo verificar que las versiones de firmware sean del fabricante, así que no se ofrece ninguna. Avise al fabricante.</translation>
    </message>
    <message>
        <source>%1 is not connected. Plug the board back in, or choose another port.</source>
        <extracomment>%1 is the port menu&apos;s entry of the board, such as &quot;kestova one (COM5)&quot;.</extracomment>
        <translation>%1 no está conectado. Vuelva a conectar la placa o elija otro puerto.</translation>
    </message>
    <message>
        <source>%1 - not connected</source>
        <extracomment>A port menu entry: %1 is the board&apos;s entry as listed while it was plugged in, such as &quot;kestova one (COM5)&quot;.</extracomment>
        <translation>%1 – no conectado</translation>
    </message>
    <message>
        <source>the program restarts the board to read its start-up</source>
        <extracomment>Why the board console closed its port: &quot;Port closed: %1.&quot;</extracomment>
        <translation>el programa reinicia la placa para leer su arranque</translation>
    </message>
    <message>
        <source>Board Info Failed</source>
        <translation>Error en la información de la placa</translation>
    </message>
    <message>
        <source>Board Info</source>
        <translation>Información de la placa</translation>
    </message>
    <message>
        <source>Board Info...</source>
        <extracomment>Tools menu: shows what the board says of itself as it restarts.</extracomment>
        <translation>Información de la placa...</translation>
    </message>
    <message>
        <source>Token refused — no versions</source>
        <translation>Token rechazado</translation>
    </message>
    <message>
        <source>Key refused — no versions</source>
        <translation>Clave rechazada</translation>
    </message>
    <message>
        <source>No bucket — no versions</source>
        <translation>Sin bucket: sin versiones</translation>
    </message>
    <message>
        <source>No catalogue — no versions</source>
        <translation>Sin catálogo: sin versiones</translation>
    </message>
    <message>
        <source>Store failed — no versions</source>
        <translation>Fallo del almacén</translation>
    </message>
    <message>
        <source>Bad catalogue — no versions</source>
        <translation>Catálogo no válido</translation>
    </message>
    <message>
        <source>Not set up — no versions</source>
        <translation>Sin configurar: sin versiones</translation>
    </message>
    <message>
        <source>Refused — no versions</source>
        <translation>Rechazado: sin versiones</translation>
    </message>
    <message>
        <source>Catalogue too large</source>
        <translation>Catálogo enorme</translation>
    </message>
    <message>
        <source>Settings unreadable</source>
        <translation>Ajustes ilegibles</translation>
    </message>
</context>
<context>
    <name>ReleaseDigests</name>
    <message>
        <source>The catalogue&apos;s SHA-256 list for this release is unusable (%1), so its images cannot be trusted. Choose another release, or tell the maker about this one.</source>
        <extracomment>%1 says what is wrong with the list.</extracomment>
        <translation>La lista SHA-256 del catálogo para esta versión no es utilizable (%1), así que no se puede confiar en sus imágenes. Elija otra versión o informe de esta al fabricante.</translation>
    </message>
    <message>
        <source>not a list of image hashes</source>
        <translation>no es una lista de hashes de imágenes</translation>
    </message>
    <message>
        <source>the %1&apos;s is not 64 hexadecimal digits</source>
        <extracomment>%1 is the image&apos;s name in the catalogue: bootloader, partitions or firmware.</extracomment>
        <translation>la entrada de %1 no tiene 64 dígitos hexadecimales</translation>
    </message>
    <message>
        <source>This release cannot be trusted: the signed catalogue gives no SHA-256 for its %1, so the download could not be tied to the maker&apos;s signature. Choose another release, or tell the maker about this one.</source>
        <extracomment>%1 lists the images, e.g. &quot;firmware&quot; or &quot;bootloader, partitions, firmware&quot;.</extracomment>
        <translation>No se puede confiar en esta versión: el catálogo firmado no indica ningún SHA-256 para %1, así que la descarga no podría vincularse a la firma del fabricante. Elija otra versión o avise al fabricante de esta.</translation>
    </message>
</context>
<context>
    <name>ReleaseImageCheck</name>
    <message>
        <source>Nothing was written to the board. Choose another release, or tell the maker about this one.</source>
        <translation>No se grabó nada en la placa. Elija otra versión o informe de esta al fabricante.</translation>
    </message>
    <message>
        <source>has no partitions</source>
        <translation>no tiene particiones</translation>
    </message>
    <message>
        <source>is damaged: partitions &apos;%1&apos; and &apos;%2&apos; overlap</source>
        <translation>está dañada: las particiones «%1» y «%2» se solapan</translation>
    </message>
    <message>
        <source>has no OTA-data partition at %1 of %2 bytes, where the blank OTA data is written</source>
        <translation>no tiene una partición de datos OTA en %1 de %2 bytes, donde se escriben los datos OTA vacíos</translation>
    </message>
    <message>
        <source>has no app partition at %1, where the firmware is written</source>
        <translation>no tiene una partición de aplicación en %1, donde se graba el firmware</translation>
    </message>
    <message>
        <source>partition table</source>
        <translation>tabla de particiones</translation>
    </message>
    <message>
        <source>bootloader image</source>
        <translation>imagen del bootloader</translation>
    </message>
    <message>
        <source>firmware image</source>
        <translation>imagen del firmware</translation>
    </message>
    <message>
        <source>The %1 %2. %3</source>
        <extracomment>%1 is &quot;bootloader image&quot;, &quot;firmware image&quot; or &quot;partition table&quot;; %2 its fault, which starts with a verb (&quot;is damaged: ...&quot;); %3 the advice after it.</extracomment>
        <translation>La %1 %2. %3</translation>
    </message>
    <message>
        <source>is for another chip (%1), not the kestova one&apos;s ESP32-C6</source>
        <translation>es para otro chip (%1), no para el ESP32-C6 de la kestova one</translation>
    </message>
    <message>
        <source>%1 image, %2 bytes, %3</source>
        <extracomment>A log line after the image&apos;s name: &quot;ESP32-C6 image, 20,480 bytes, SHA-256 ok&quot;.</extracomment>
        <translation>imagen %1, %2 bytes, %3</translation>
    </message>
    <message>
        <source>SHA-256 ok</source>
        <translation>SHA-256 correcto</translation>
    </message>
    <message>
        <source>checksum ok</source>
        <translation>suma de comprobación correcta</translation>
    </message>
    <message>
        <source>is %1 bytes, more than the %2 before the partition table</source>
        <translation>ocupa %1 bytes, más que los %2 antes de la tabla de particiones</translation>
    </message>
    <message>
        <source>gives the firmware %1 bytes at %2, too few for its %3 bytes</source>
        <translation>da al firmware %1 bytes en %2, muy pocos para sus %3 bytes</translation>
    </message>
    <message>
        <source>partition table, %1 partitions, %2</source>
        <extracomment>A log line after the image&apos;s name: &quot;partition table, 5 partitions, MD5 ok&quot;.</extracomment>
        <translation>tabla de particiones, %1 particiones, %2</translation>
    </message>
    <message>
        <source>MD5 ok</source>
        <translation>MD5 correcto</translation>
    </message>
    <message>
        <source>no MD5</source>
        <translation>sin MD5</translation>
    </message>
    <message>
        <source>downloaded does not match the SHA-256 the catalogue gives for it</source>
        <translation>descargada no coincide con el SHA-256 que el catálogo indica para ella</translation>
    </message>
    <message>
        <source>chip id %1</source>
        <translation>ID de chip %1</translation>
    </message>
    <message>
        <source>is not an ESP image: it does not start with 0xE9</source>
        <translation>no es una imagen ESP: no empieza por 0xE9</translation>
    </message>
    <message>
        <source>is damaged: it ends inside its header</source>
        <translation>está dañada: termina dentro de su cabecera</translation>
    </message>
    <message>
        <source>is damaged: it declares %1 segments</source>
        <translation>está dañada: declara %1 segmentos</translation>
    </message>
    <message>
        <source>is damaged: it ends before segment %1</source>
        <translation>está dañada: termina antes del segmento %1</translation>
    </message>
    <message>
        <source>is damaged: segment %1 runs past the end of the file</source>
        <translation>está dañada: el segmento %1 sobrepasa el final del archivo</translation>
    </message>
    <message>
        <source>is damaged: it ends before its checksum</source>
        <translation>está dañada: termina antes de su suma de comprobación</translation>
    </message>
    <message>
        <source>is damaged: its checksum does not match its contents</source>
        <translation>está dañada: su suma de comprobación no coincide con su contenido</translation>
    </message>
    <message>
        <source>is damaged: it ends before its appended SHA-256</source>
        <translation>está dañada: termina antes de su SHA-256 anexado</translation>
    </message>
    <message>
        <source>is damaged: its appended SHA-256 does not match its contents</source>
        <translation>está dañada: su SHA-256 anexado no coincide con su contenido</translation>
    </message>
    <message>
        <source>is not a partition table: it does not start with 0xAA 0x50</source>
        <translation>no es una tabla de particiones: no empieza por 0xAA 0x50</translation>
    </message>
    <message>
        <source>is damaged: its MD5 does not match its entries</source>
        <translation>está dañada: su MD5 no coincide con sus entradas</translation>
    </message>
    <message>
        <source>is damaged: entry %1 is neither a partition nor the end of the table</source>
        <translation>está dañada: la entrada %1 no es ni una partición ni el final de la tabla</translation>
    </message>
    <message>
        <source>is damaged: it ends without the blank entry that closes it</source>
        <translation>está dañada: termina sin la entrada vacía que la cierra</translation>
    </message>
    <message>
        <source>, matches the catalogue</source>
        <translation>, coincide con el catálogo</translation>
    </message>
    <message>
        <source>is larger than any ESP32-C6 flash (%1 bytes)</source>
        <translation>es más grande que cualquier memoria flash de un ESP32-C6 (%1 bytes)</translation>
    </message>
    <message>
        <source>Could not read the downloaded %1: %2</source>
        <translation>No se pudo leer la %1 descargada: %2</translation>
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
    <message>
        <source>Could not verify the firmware releases (%1): %2. None are offered.</source>
        <extracomment>%1 is the signature&apos;s name in the store, %2 says what is wrong with it.</extracomment>
        <translation>No se pudieron verificar las versiones de firmware (%1): %2. No se ofrece ninguna.</translation>
    </message>
    <message>
        <source>the signature is missing from the store (HTTP %1)</source>
        <translation>la firma no está en el almacén (HTTP %1)</translation>
    </message>
    <message>
        <source>the signature could not be fetched (HTTP %1)</source>
        <translation>no se pudo obtener la firma (HTTP %1)</translation>
    </message>
    <message>
        <source>the signature could not be fetched: %1</source>
        <translation>no se pudo obtener la firma: %1</translation>
    </message>
    <message>
        <source>The image %1 is larger than %2, the most the board&apos;s flash can hold. Tell the maker.</source>
        <extracomment>%1 is the image&apos;s name in the store, %2 a size such as &quot;16 MiB&quot;.</extracomment>
        <translation>La imagen %1 supera %2, lo máximo que cabe en la flash de la placa. Avise al fabricante.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>%1 is the download&apos;s failure, %2 the system&apos;s reason (e.g. &quot;No space left on device&quot;).</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>the signature is larger than %1</source>
        <extracomment>%1 is a size such as &quot;16 KiB&quot;.</extracomment>
        <translation>la firma supera %1</translation>
    </message>
</context>
<context>
    <name>SavedLog</name>
    <message>
        <source>not found</source>
        <extracomment>In a saved log&apos;s header: no esptool was found.</extracomment>
        <translation>no encontrado</translation>
    </message>
    <message>
        <source>%1 (version %2)</source>
        <translation>%1 (versión %2)</translation>
    </message>
    <message>
        <source>unknown</source>
        <extracomment>In a saved log&apos;s header: esptool&apos;s version is not known.</extracomment>
        <translation>desconocida</translation>
    </message>
    <message>
        <source>Kestova Utility %1
Saved: %2
System: %3
esptool: %4
</source>
        <extracomment>A saved log&apos;s header; keep the line breaks.</extracomment>
        <translation>Kestova Utility %1
Guardado: %2
Sistema: %3
esptool: %4
</translation>
    </message>
    <message>
        <source>[hidden]</source>
        <extracomment>Stands in a saved log for a secret, such as a key, that was taken out.</extracomment>
        <translation>[oculto]</translation>
    </message>
</context>
<context>
    <name>StartCheck</name>
    <message>
        <source>another board (serial number %2) is on %1 now</source>
        <extracomment>%1 is the port, %2 a USB serial number.</extracomment>
        <translation>ahora hay otra placa (número de serie %2) en %1</translation>
    </message>
    <message>
        <source>the board did not come back on %1 after the write</source>
        <extracomment>%1 is the port the board was on before its write.</extracomment>
        <translation>la placa no volvió a %1 después de la escritura</translation>
    </message>
    <message>
        <source>The board&apos;s start-up could not be heard; firmware that keeps its console elsewhere is normal.</source>
        <translation>No se pudo oír el arranque de la placa; es normal en un firmware que tiene su consola en otro lugar.</translation>
    </message>
    <message>
        <source>The board&apos;s start-up named no version; firmware that keeps its app&apos;s console elsewhere is normal.</source>
        <translation>El arranque de la placa no nombró ninguna versión; es normal en un firmware cuya aplicación tiene su consola en otro lugar.</translation>
    </message>
</context>
<context>
    <name>Station</name>
    <message>
        <source>The boards on %1 report the same serial number %2 and cannot be told apart, so none of them was written. Unplug all but one of them.</source>
        <extracomment>%1 lists two or more ports, %2 is the serial number they all report.</extracomment>
        <translation>Las placas en %1 informan el mismo número de serie %2 y no se pueden distinguir, así que no se escribió ninguna. Desconecte todas menos una.</translation>
    </message>
</context>
<context>
    <name>StationOutput</name>
    <message>
        <source>%1 written, %2 failed, %3 in progress; running for %4, %5 boards an hour</source>
        <extracomment>The station&apos;s status line: boards written, failed and being written, the time it has been running (H:MM:SS) and the boards it finishes in an hour.</extracomment>
        <translation>%1 grabadas, %2 fallidas, %3 en curso; en marcha desde hace %4, %5 placas por hora</translation>
    </message>
    <message>
        <source>Station: %1 of %2 on every board plugged in. Ctrl+C stops taking new boards.</source>
        <extracomment>%1 is the command&apos;s name (flash or recover), %2 the release.</extracomment>
        <translation>Estación: %1 de %2 en cada placa que se conecte. Ctrl+C deja de aceptar placas nuevas.</translation>
    </message>
    <message>
        <source>Stopping: no new boards; the boards in progress finish. Ctrl+C again interrupts them.</source>
        <translation>Deteniendo: no se aceptan placas nuevas; las placas en curso terminan. Otro Ctrl+C las interrumpe.</translation>
    </message>
    <message>
        <source>%1: plugged in</source>
        <extracomment>A board was plugged in on the port %1.</extracomment>
        <translation>%1: conectada</translation>
    </message>
    <message>
        <source>%1: plugged in (%2)</source>
        <extracomment>A board was plugged in on the port %1; %2 is its serial number.</extracomment>
        <translation>%1: conectada (%2)</translation>
    </message>
</context>
<context>
    <name>StoreAccess</name>
    <message>
        <source>Could not verify that the firmware releases are the maker&apos;s (RELEASE_PUBLIC_KEY), so none are offered and nothing was written. Tell the maker.
</source>
        <translation>No se pudo verificar que las versiones de firmware sean del fabricante (RELEASE_PUBLIC_KEY), así que no se ofrece ninguna y no se escribió nada. Avise al fabricante.
</translation>
    </message>
    <message>
        <source>Could not fetch firmware versions.</source>
        <translation>No se pudieron obtener las versiones de firmware.</translation>
    </message>
</context>
<context>
    <name>StoreFailure</name>
    <message>
        <source>The store did not answer.</source>
        <translation>El almacén no respondió.</translation>
    </message>
    <message>
        <source>The store refused the firmware token (FIRMWARE_TOKEN): it has expired or is not valid.</source>
        <translation>El almacén rechazó el token de firmware (FIRMWARE_TOKEN): ha caducado o no es válido.</translation>
    </message>
    <message>
        <source>The store refused the API key (SUPABASE_KEY).</source>
        <translation>El almacén rechazó la clave de API (SUPABASE_KEY).</translation>
    </message>
    <message>
        <source>The store has no bucket named %1 (SUPABASE_BUCKET).</source>
        <extracomment>%1 is the bucket&apos;s name, e.g. firmware.</extracomment>
        <translation>El almacén no tiene ningún bucket llamado %1 (SUPABASE_BUCKET).</translation>
    </message>
    <message>
        <source>The store has no %1, or this token may not read it.</source>
        <extracomment>%1 is the file&apos;s name in the store, e.g. versions.json.</extracomment>
        <translation>El almacén no tiene %1, o este token no puede leerlo.</translation>
    </message>
    <message>
        <source>The store refused the request (HTTP %1).</source>
        <translation>El almacén rechazó la petición (HTTP %1).</translation>
    </message>
    <message>
        <source>The store failed on its side (HTTP %1).</source>
        <translation>El almacén falló por su parte (HTTP %1).</translation>
    </message>
    <message>
        <source>The store&apos;s %1 is not a firmware catalogue.</source>
        <extracomment>%1 is the file&apos;s name in the store, e.g. versions.json.</extracomment>
        <translation>El %1 del almacén no es un catálogo de firmware.</translation>
    </message>
    <message>
        <source>The store&apos;s %1 is larger than %2, the most it can be.</source>
        <extracomment>%1 is the file&apos;s name in the store, %2 a size such as &quot;4 MiB&quot;.</extracomment>
        <translation>El %1 del almacén supera %2, el máximo admitido.</translation>
    </message>
    <message>
        <source>%1 is not set.</source>
        <extracomment>%1 is the setting&apos;s name, e.g. FIRMWARE_TOKEN.</extracomment>
        <translation>%1 no está definido.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read: %2.</source>
        <extracomment>%1 is the settings file&apos;s path, %2 the system&apos;s reason.</extracomment>
        <translation>No se pudo leer el archivo de ajustes %1: %2.</translation>
    </message>
    <message>
        <source>Check the internet connection and SUPABASE_URL, then try again.</source>
        <translation>Compruebe la conexión a internet y SUPABASE_URL, y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>Ask the maker for a new token.</source>
        <translation>Pida un token nuevo al fabricante.</translation>
    </message>
    <message>
        <source>Ask the maker for the right key.</source>
        <translation>Pida la clave correcta al fabricante.</translation>
    </message>
    <message>
        <source>Tell the maker: the store&apos;s files or its access policy need fixing.</source>
        <translation>Avise al fabricante: hay que corregir los archivos del almacén o su política de acceso.</translation>
    </message>
    <message>
        <source>Tell the maker.</source>
        <translation>Avise al fabricante.</translation>
    </message>
    <message>
        <source>Try again later.</source>
        <translation>Vuelva a intentarlo más tarde.</translation>
    </message>
    <message>
        <source>Set it in %1 or in the environment.</source>
        <extracomment>%1 is the path of the settings file (.env).</extracomment>
        <translation>Defínalo en %1 o en el entorno.</translation>
    </message>
    <message>
        <source>Let this user read it, or set the store settings in the environment.</source>
        <translation>Permita que este usuario lo lea, o defina los ajustes del almacén en el entorno.</translation>
    </message>
    <message>
        <source>It said: “%1”.</source>
        <extracomment>The store&apos;s or the network&apos;s own words, in English, e.g. &quot;Invalid Compact JWS&quot;.</extracomment>
        <translation>Respuesta: «%1».</translation>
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
        <translation>FALLIDO</translation>
    </message>
    <message>
        <source>INTERRUPTED</source>
        <extracomment>A board&apos;s result in the summary table: the user stopped the program.</extracomment>
        <translation>INTERRUMPIDO</translation>
    </message>
    <message>
        <source>Stopped before the end; the board may hold part of a release. Run recover on it again.</source>
        <extracomment>&quot;recover&quot; is the command&apos;s name; keep it.</extracomment>
        <translation>Detenido antes del final; puede que la placa contenga solo parte de una versión. Vuelva a ejecutar recover en ella.</translation>
    </message>
    <message>
        <source>PORT</source>
        <extracomment>The summary table&apos;s headings, in capitals.</extracomment>
        <translation>PUERTO</translation>
    </message>
    <message>
        <source>RESULT</source>
        <extracomment>The summary table&apos;s headings, in capitals.</extracomment>
        <translation>RESULTADO</translation>
    </message>
    <message>
        <source>MESSAGE</source>
        <extracomment>The summary table&apos;s headings, in capitals.</extracomment>
        <translation>MENSAJE</translation>
    </message>
    <message>
        <source>SECONDS</source>
        <extracomment>The summary table&apos;s headings, in capitals: the time a board took.</extracomment>
        <translation>SEGUNDOS</translation>
    </message>
    <message>
        <source>started %1</source>
        <extracomment>The summary&apos;s START column; %1 is the version the board named.</extracomment>
        <translation>arrancó %1</translation>
    </message>
    <message>
        <source>does not start</source>
        <extracomment>The summary&apos;s START column.</extracomment>
        <translation>no arranca</translation>
    </message>
    <message>
        <source>download mode</source>
        <extracomment>The summary&apos;s START column: the chip waits in its download mode.</extracomment>
        <translation>modo de descarga</translation>
    </message>
    <message>
        <source>not heard</source>
        <extracomment>The summary&apos;s START column: nothing of the start-up could be heard.</extracomment>
        <translation>no oído</translation>
    </message>
    <message>
        <source>START</source>
        <extracomment>The summary table&apos;s headings, in capitals: how the board started.</extracomment>
        <translation>ARRANQUE</translation>
    </message>
    <message>
        <source>Stopped during the download; nothing was written to the board.</source>
        <translation>Detenido durante la descarga; no se ha grabado nada en la placa.</translation>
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
<context>
    <name>ToolWorkplace</name>
    <message>
        <source>no private folder for the flashing tool could be made in the temporary folder (%1); free some space there or check its permissions</source>
        <translation>no se pudo crear una carpeta privada para la herramienta de grabación en la carpeta temporal (%1); libere espacio allí o compruebe sus permisos</translation>
    </message>
    <message>
        <source>the flashing tool&apos;s settings could not be written to %1 (%2); free some space in the temporary folder or check its permissions</source>
        <translation>no se pudieron escribir los ajustes de la herramienta de grabación en %1 (%2); libere espacio en la carpeta temporal o compruebe sus permisos</translation>
    </message>
</context>
</TS>
