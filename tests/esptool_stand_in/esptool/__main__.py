import esptool

esptool._main()
