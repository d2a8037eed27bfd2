c:
cd c:\proj
lcc.exe  c:\proj\main.c 
lcc.exe  c:\proj\util.c 
lrc.exe  c:\proj\app.rc
lcclnk.exe -subsystem windows c:\proj\main.obj c:\proj\util.obj c:\proj\app.res 

