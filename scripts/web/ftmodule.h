/*
 * The FreeType modules of the browser build (scripts/web/libs.sh puts this file in place of FreeType's
 * own list): the game draws one font, OpenType with PostScript outlines (Comic Neue, see
 * scripts/web/assets.sh), so only its drivers and the smooth renderer; the others would only make the
 * page's code larger.
 */
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
